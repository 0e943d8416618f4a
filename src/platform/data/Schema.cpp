#include "platform/data/Schema.h"

#include "platform/data/FieldValues.h"
#include "platform/reflect/TypeRegistry.h"

#include <map>

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Prototypes hold no references; a target, should one ever be there, is shown by nothing but its presence.
nlohmann::json writeRef(Object&) { return "(set)"; }

const FieldType& innermost(const FieldType& type) {
    return type.kind == FieldKind::List ? innermost(*type.element) : type;
}

json fieldJson(const FieldInfo& f) {
    json out = json::object();
    out["name"] = f.name;
    out["type"] = f.type->name;
    const FieldType& inner = innermost(*f.type);
    if (inner.kind == FieldKind::Enum) {
        json values = json::array();
        for (int i = 0; i < inner.enumCount; ++i) values.push_back(inner.enumNames[i]);
        out["values"] = values;
    }
    out["range"] = f.range ? json{{"min", f.range->min}, {"max", f.range->max}} : json(nullptr);
    out["default"] = nullptr;
    if (f.defaultValue) out["default"] = json(fieldvalues::write(f.defaultValue.get(), *f.type, writeRef));
    out["help"] = f.help;
    out["state"] = f.isState();
    return out;
}

json tableJson(const std::string& name, const FieldTable& table) {
    json fields = json::array();
    for (const FieldInfo& f : table) fields.push_back(fieldJson(f));
    return json{{"name", name}, {"fields", fields}};
}

// The record types a table's fields hold, nested ones included, by name.
void collectRecords(const FieldTable& table, std::map<std::string, const FieldType*>& records) {
    for (const FieldInfo& f : table) {
        const FieldType& inner = innermost(*f.type);
        if (inner.kind != FieldKind::Record || records.count(inner.name)) continue;
        records[inner.name] = &inner;
        collectRecords(inner.recordFields(), records);
    }
}

} // namespace

json schemaJson(const TypeRegistry& registry) {
    json components = json::array();
    std::map<std::string, const FieldType*> records;
    for (const std::string& name : registry.names()) {
        const TypeInfo* info = registry.find(name);
        if (!info->create) continue; // seen at run time only, never registered
        components.push_back(tableJson(name, info->fields));
        collectRecords(info->fields, records);
    }
    json recordList = json::array();
    for (const auto& [name, type] : records) recordList.push_back(tableJson(name, type->recordFields()));
    return json{{"components", components}, {"records", recordList}};
}

} // namespace engine
