#include "platform/reflect/Reflector.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {
namespace {

class FieldCollector : public Reflector {
public:
    std::vector<FieldRef> fields;

protected:
    void visitField(const char* name, void* data, const FieldType& type) override {
        fields.push_back(FieldRef{name, data, &type});
    }
};

} // namespace

std::vector<FieldRef> fieldsOf(Component& component) {
    FieldCollector c;
    component.reflect(c);
    return std::move(c.fields);
}

std::vector<FieldRef> fieldsOfRecord(void* record, const FieldType& type) {
    FieldCollector c;
    if (type.reflectRecord) type.reflectRecord(record, c);
    return std::move(c.fields);
}

namespace detail {

std::string refTypeName(const char* target) { return std::string("Ref<") + target + ">"; }

Object* pickObject(SceneObject& o) { return &o; }

} // namespace detail
} // namespace engine
