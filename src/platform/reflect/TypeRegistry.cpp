#include "platform/reflect/TypeRegistry.h"

#include "platform/core/Component.h"

namespace engine {
namespace {

class MethodCollector : public Reflector {
public:
    std::vector<MethodInfo> methods;

protected:
    void visitMethod(MethodInfo m) override { methods.push_back(std::move(m)); }
};

} // namespace

const MethodInfo* TypeInfo::findMethod(std::string_view method, std::type_index arg) const {
    // The last declaration wins, so a derived class that declares a name again overrides its base.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == method && it->arg == arg) return &*it;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == method) return &*it;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::addType(const char* name, std::function<std::unique_ptr<Component>()> create) {
    auto it = types_.find(name);
    if (it != types_.end()) {
        if (!it->second->create) it->second->create = std::move(create);
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    MethodCollector collector;
    create()->reflect(collector);
    info->methods = std::move(collector.methods);
    info->create = std::move(create);
    return *types_.emplace(name, std::move(info)).first->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::infoFor(const Component& component) {
    if (const TypeInfo* t = find(component.typeName())) return *t;
    auto info = std::make_unique<TypeInfo>();
    info->name = component.typeName();
    MethodCollector collector;
    const_cast<Component&>(component).reflect(collector);
    info->methods = std::move(collector.methods);
    return *types_.emplace(info->name, std::move(info)).first->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : types_) out.push_back(name);
    return out;
}

} // namespace engine
