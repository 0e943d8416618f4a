/*
 * Turns the registry's run-time type descriptions into one JSON document. schemaJson walks the
 * type names once, writing each component's field table and gathering the record types those
 * fields reach; the records are written afterwards, so one shared by several components appears
 * once. Everything is built in ordered_json, which keeps keys in insertion order, so fields stay
 * in declaration order.
 */
#include "platform/data/Schema.h"

#include "platform/data/FieldValues.h"
#include "platform/reflect/TypeRegistry.h"

#include <map>

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Prototypes hold no references; a target, should one ever be there, is shown by nothing but its presence.
nlohmann::json writeRef(Object&) { return "(set)"; }

// Unwraps lists at any depth: a list of lists of an enum gives the enum, and a type that is no
// list gives itself. The result refers to existing type data, not a copy, which is what lets
// collectRecords keep its address.
const FieldType& innermost(const FieldType& type) {
    return type.kind == FieldKind::List ? innermost(*type.element) : type;
}

// A value as written (records with their keys sorted), with each record's keys in declaration order.
json declared(const nlohmann::json& value, const FieldType& type) {
    if (type.kind == FieldKind::List && value.is_array()) {
        json out = json::array();
        for (const nlohmann::json& element : value) out.push_back(declared(element, *type.element));
        return out;
    }
    if (type.kind == FieldKind::Record && value.is_object()) {
        json out = json::object();
        // The type drives the loop, not the value: with b declared before a, {"a":1,"b":2} comes
        // out as {"b":2,"a":1}. A declared field the value lacks is skipped, and a key the type
        // does not declare is dropped.
        for (const FieldInfo& f : type.recordFields())
            if (value.contains(f.name)) out[f.name] = declared(value[f.name], *f.type);
        return out;
    }
    return json(value);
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
    if (f.defaultValue)
        out["default"] = declared(fieldvalues::write(f.defaultValue.get(), *f.type, writeRef), *f.type);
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
        // Entered before the recursion, so a record that holds a list of its own type finds itself
        // here and the walk ends.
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
    // The map iterates by key, which is what sorts the records by name.
    for (const auto& [name, type] : records) recordList.push_back(tableJson(name, type->recordFields()));
    return json{{"components", components}, {"records", recordList}};
}

} // namespace engine
