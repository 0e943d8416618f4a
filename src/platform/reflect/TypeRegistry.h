#pragma once

#include "platform/reflect/Reflector.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the engine knows about one component type: how to make it and its operations.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create; // empty for types only seen at run time
    std::vector<MethodInfo> methods;

    const MethodInfo* findMethod(std::string_view method, std::type_index arg) const;
    const MethodInfo* findMethod(std::string_view method) const; // any argument type
};

// Component types by the name scene files use.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    const TypeInfo& add() {
        return addType(T::TypeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

    const TypeInfo* find(std::string_view name) const;
    // The info of a live component; a type nobody registered is described from the component itself.
    const TypeInfo& infoFor(const Component& component);
    std::vector<std::string> names() const;

private:
    const TypeInfo& addType(const char* name, std::function<std::unique_ptr<Component>()> create);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

} // namespace engine
