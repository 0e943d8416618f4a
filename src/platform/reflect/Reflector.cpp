/*
 * Turns one reflect() run over an object into a field table, storing members as offsets and
 * properties as getter and setter pairs, so the table outlives the object it was recorded from.
 */
#include "platform/reflect/Reflector.h"

#include <stdexcept>

namespace engine {

void TableRecorder::visitField(const char* name, void* data, const FieldType& type, FieldFlags flags) {
    const char* at = static_cast<const char*>(data);
    // The bounds are tested against start_, and a size of 0 skips the test. With size 64, bytes 0
    // to 63 pass and 64 throws.
    if (size_ && (at < start_ || at >= start_ + size_))
        throw std::logic_error("field " + typeName_ + "." + name + " is not a member of the object");
    FieldInfo f;
    f.name = name;
    f.type = &type;
    f.flags = flags;
    // Measured from base_, which may differ from start_, so the offset is signed.
    f.offset = at - base_;
    fields.push_back(std::move(f));
}

void TableRecorder::visitProperty(const char* name, const FieldType& type, FieldFlags flags,
                                  std::function<void(const void*, void*)> get,
                                  std::function<void(void*, const void*)> set) {
    FieldInfo f;
    f.name = name;
    f.type = &type;
    f.flags = flags;
    f.get = std::move(get);
    f.set = std::move(set);
    fields.push_back(std::move(f));
}

namespace detail {

FieldTable recordTable(const FieldType& record) {
    void* prototype = record.construct();
    TableRecorder recorder(prototype, prototype, 0, record.name);
    // The prototype is a raw heap object, so it must be destroyed on the throwing path too.
    try {
        record.reflectRecord(prototype, recorder);
    } catch (...) {
        record.destroy(prototype);
        throw;
    }
    record.destroy(prototype);
    return std::move(recorder.fields);
}

std::string refTypeName(const char* target) { return std::string("Ref<") + target + ">"; }

} // namespace detail
} // namespace engine
