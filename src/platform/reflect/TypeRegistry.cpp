/*
 * Holds one TypeInfo per type name and hands out references to it. A type arrives either from
 * add() with a factory, or from addUnregistered() with only its recorded table. If add() comes
 * second, setCreate supplies the missing factory and the table already recorded stays in place.
 */
#include "platform/reflect/TypeRegistry.h"

namespace engine {

const MethodInfo* TypeInfo::findMethod(std::string_view method, std::type_index arg) const {
    // The last declaration wins, so a derived class that declares a name again overrides its base.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == method && it->arg == arg) return &*it;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
    // When several overloads share the name, the one recorded last is returned, whatever its
    // argument.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == method) return &*it;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::addType(const char* name, std::function<std::unique_ptr<Component>()> create,
                                      TableRecorder recorded) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = std::move(create);
    info->fields = std::move(recorded.fields);
    info->methods = std::move(recorded.methods);
    // emplace keeps an existing entry of the same name, so both callers look the name up first.
    return *types_.emplace(name, std::move(info)).first->second;
}

const TypeInfo& TypeRegistry::setCreate(const char* name,
                                        std::function<std::unique_ptr<Component>()> create) {
    // The lookup result is dereferenced unchecked: the name must already be present, as add()
    // makes sure.
    TypeInfo& info = *types_.find(name)->second;
    info.create = std::move(create);
    return info;
}

const TypeInfo& TypeRegistry::addUnregistered(const char* name, TableRecorder recorded) {
    if (const TypeInfo* known = find(name)) return *known;
    // The empty factory is what lets a later add() recognise the type as incomplete.
    return addType(name, {}, std::move(recorded));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : types_) out.push_back(name);
    return out;
}

} // namespace engine
