#pragma once

#include "platform/reflect/FieldType.h"

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

class Component;

// One bindable operation or message handler of a component: a name and at most one argument.
struct MethodInfo {
    std::string name;
    std::type_index arg = typeid(void);
    std::function<void(Component&, const void* arg)> invoke;
};

// A component's (or record's) reflect() describes its fields and operations to a Reflector:
//
//     void FlightSystem::reflect(Reflector& r) {
//         DamageManager::reflect(r);
//         r.field("Speed", Speed);
//         r.method("BoostStart", &FlightSystem::BoostStart);
//         r.methodWith<float>("SpeedUp", &FlightSystem::SpeedUp);
//     }
//
// Loading, cloning, dumping and binding are visitors over the same description.
class Reflector {
public:
    virtual ~Reflector() = default;

    template <class T>
    void field(const char* name, T& value) {
        visitField(name, fieldData(value), fieldType<T>());
    }

    template <class C>
    void method(const char* name, void (C::*fn)()) {
        visitMethod(
            MethodInfo{name, typeid(void), [fn](Component& c, const void*) { (static_cast<C&>(c).*fn)(); }});
    }

    // An operation taking one argument. Give A explicitly to pick one of several overloads.
    template <class A, class C>
    void methodWith(const char* name, void (C::*fn)(A)) {
        using Arg = std::decay_t<A>;
        visitMethod(MethodInfo{name, typeid(Arg), [fn](Component& c, const void* a) {
                                   (static_cast<C&>(c).*fn)(*static_cast<const Arg*>(a));
                               }});
    }

protected:
    virtual void visitField(const char* name, void* data, const FieldType& type) {}
    virtual void visitMethod(MethodInfo method) {}
};

// A field found by visiting: its name, where it lives, and how to treat it.
struct FieldRef {
    const char* name;
    void* data;
    const FieldType* type;
};

std::vector<FieldRef> fieldsOf(Component& component);
std::vector<FieldRef> fieldsOfRecord(void* record, const FieldType& type);

} // namespace engine
