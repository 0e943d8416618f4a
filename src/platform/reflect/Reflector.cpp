/*
 * Builds field tables by running reflect() over a sample object. Each visit appends an entry with
 * a member's offset or an accessor pair, plus its own copy of the current value, so recordTable
 * can destroy its sample afterwards.
 */
#include "platform/reflect/Reflector.h"

#include <stdexcept>

namespace engine {
namespace {

// A copy of a field's value that lives as long as the table.
std::shared_ptr<const void> keepCopy(const FieldType& type, const std::function<void(void*)>& fill) {
    // The type's own destroy is the deleter, so the untyped value is freed as its real type, also
    // when fill throws.
    std::shared_ptr<void> copy(type.construct(), type.destroy);
    fill(copy.get());
    return copy;
}

} // namespace

void TableRecorder::visitField(const char* name, void* data, const FieldType& type, FieldFlags flags) {
    const char* at = static_cast<const char*>(data);
    // Size 0 skips this check; with size 16, an address at start_ + 16 is already refused.
    if (size_ && (at < start_ || at >= start_ + size_))
        throw std::logic_error("field " + typeName_ + "." + name + " is not a member of the object");
    FieldInfo f;
    f.name = name;
    f.type = &type;
    f.flags = flags;
    f.offset = at - base_;
    f.defaultValue = keepCopy(type, [&](void* copy) { copyField(copy, data, type, nullptr); });
    fields.push_back(std::move(f));
}

void TableRecorder::visitProperty(const char* name, const FieldType& type, FieldFlags flags,
                                  std::function<void(const void*, void*)> get,
                                  std::function<void(void*, const void*)> set) {
    FieldInfo f;
    f.name = name;
    f.type = &type;
    f.flags = flags;
    // Must run before get is moved into the entry below.
    f.defaultValue = keepCopy(type, [&](void* copy) { get(base_, copy); });
    f.get = std::move(get);
    f.set = std::move(set);
    fields.push_back(std::move(f));
}

namespace detail {

FieldTable recordTable(const FieldType& record) {
    void* prototype = record.construct();
    TableRecorder recorder(prototype, prototype, 0, record.name);
    try {
        record.reflectRecord(prototype, recorder);
    } catch (...) {
        record.destroy(prototype);
        throw;
    }
    record.destroy(prototype);
    // A member of a local is not moved implicitly; without std::move the table would be copied.
    return std::move(recorder.fields);
}

std::string refTypeName(const char* target) { return std::string("Ref<") + target + ">"; }

} // namespace detail
} // namespace engine
