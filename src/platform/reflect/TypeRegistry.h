#pragma once

#include "platform/reflect/Reflector.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the engine knows about one component type, recorded once when the type is registered: how to make
// it, its field table (offsets from the Component base, or accessors) and its operations.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create; // empty for types only seen at run time
    FieldTable fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view field) const { return engine::findField(fields, field); }
    const MethodInfo* findMethod(std::string_view method, std::type_index arg) const;
    const MethodInfo* findMethod(std::string_view method) const; // any argument type
};

// Component types by the name scene files use.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Registers T (again: nothing changes) and records its table from one default-made prototype.
    template <class T>
    const TypeInfo& add() {
        if (const TypeInfo* known = find(T::TypeName); known && known->create) return *known;
        auto create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if (find(T::TypeName)) return setCreate(T::TypeName, create);
        T prototype;
        const Component& base = prototype;
        TableRecorder recorder(&base, &prototype, sizeof(T), T::TypeName);
        prototype.reflect(recorder);
        return addType(T::TypeName, create, std::move(recorder));
    }

    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // A type nobody registered, described from a live object of it (at `base`, its Component).
    const TypeInfo& addUnregistered(const char* name, TableRecorder recorded);

private:
    const TypeInfo& addType(const char* name, std::function<std::unique_ptr<Component>()> create,
                            TableRecorder recorded);
    const TypeInfo& setCreate(const char* name, std::function<std::unique_ptr<Component>()> create);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

} // namespace engine
