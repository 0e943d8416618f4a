#pragma once

#include "platform/reflect/FieldType.h"
#include "platform/reflect/Message.h"

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// One bindable operation or message handler of a component: a name and at most one argument.
struct MethodInfo {
    std::string name;
    std::type_index arg = typeid(void);
    std::function<void(Component&, const void* arg)> invoke;
};

namespace detail {

// The object of class C at a field table base (the Component of a component, the record of a record).
template <class C, class Base>
C& objectAt(Base* base) {
    if constexpr (std::is_base_of_v<Component, C>) {
        using ComponentBase = std::conditional_t<std::is_const_v<Base>, const Component, Component>;
        return static_cast<C&>(*static_cast<ComponentBase*>(base));
    } else {
        return *static_cast<C*>(base);
    }
}

} // namespace detail

// A component's (or record's) reflect() describes its fields and operations to a Reflector:
//
//     void FlightSystem::reflect(Reflector& r) {
//         DamageManager::reflect(r);
//         r.field("Speed", Speed).help("Base speed, units a second");
//         r.state("VelocitySpeed", VelocitySpeed).help("Speed now"); // runtime state, not a tunable
//         // Writes go through the setter:
//         r.property("fillAmount", &Image::fillAmount, &Image::setFillAmount).help("Share shown, 0 to 1");
//         r.method(msgs::BoostStart, &FlightSystem::BoostStart); // a message, declared once (Message.h)
//         r.method(msgs::SpeedUpBy, &FlightSystem::SpeedUp);
//     }
//
// The registry runs reflect() once per type, on one prototype, and keeps the result as the type's field
// table (TypeInfo::fields), each field's value on that prototype as its default; loading, cloning, dumping
// and binding read that table. `volantis --schema` prints it, help lines included, and data/README.md's
// field reference is made from that.
class Reflector;

// What a reflect line may add to the field it declared.
class FieldNote {
public:
    explicit FieldNote(Reflector& r) : r_(r) {}
    // One line for people who write scene data: what the field does, in what units.
    void help(const char* text) const;

private:
    Reflector& r_;
};

class Reflector {
public:
    virtual ~Reflector() = default;

    template <class T>
    FieldNote field(const char* name, T& value, FieldFlags flags = FieldFlags::None) {
        visitField(name, fieldData(value), fieldType<T>(), flags);
        return FieldNote(*this);
    }
    // A tunable with the values it accepts: r.field("Octaves", Octaves, {1, 12}).
    template <class T>
    FieldNote field(const char* name, T& value, FieldRange range, FieldFlags flags = FieldFlags::None) {
        visitField(name, fieldData(value), fieldType<T>(), flags);
        visitRange(range);
        return FieldNote(*this);
    }
    // A field that holds runtime state rather than a tunable.
    template <class T>
    FieldNote state(const char* name, T& value) {
        return field(name, value, FieldFlags::State);
    }

    // A field read through a getter and written through a setter (which may clamp or have effects).
    template <class C, class G, class S>
    FieldNote property(const char* name, G (C::*get)() const, void (C::*set)(S),
                  FieldFlags flags = FieldFlags::None) {
        using V = std::decay_t<G>;
        static_assert(std::is_same_v<V, std::decay_t<S>>, "getter and setter of a property take one type");
        visitProperty(
            name, fieldType<V>(), flags,
            [get](const void* base, void* out) {
                *static_cast<V*>(out) = (detail::objectAt<const C>(base).*get)();
            },
            [set](void* base, const void* in) {
                (detail::objectAt<C>(base).*set)(*static_cast<const V*>(in));
            });
        return FieldNote(*this);
    }

    // A handler of a message with no argument: r.method(msgs::BoostStart, &FlightSystem::BoostStart).
    template <class C>
    void method(const Message<void>& message, void (C::*fn)()) {
        visitMethod(MethodInfo{std::string(message.name()), typeid(void),
                               [fn](Component& c, const void*) { (static_cast<C&>(c).*fn)(); }});
    }

    // A handler of a message with an argument, taken by value or by const reference. When the handler's name
    // is overloaded with another one-argument handler, name the class: r.method<DamageManager>(...).
    template <class C, class A>
    void method(const Message<A>& message, void (C::*fn)(A)) {
        visitMethod(MethodInfo{std::string(message.name()), typeid(A), [fn](Component& c, const void* a) {
                                   (static_cast<C&>(c).*fn)(*static_cast<const A*>(a));
                               }});
    }
    template <class C, class A>
    void method(const Message<A>& message, void (C::*fn)(const A&)) {
        visitMethod(MethodInfo{std::string(message.name()), typeid(A), [fn](Component& c, const void* a) {
                                   (static_cast<C&>(c).*fn)(*static_cast<const A*>(a));
                               }});
    }

protected:
    friend class FieldNote;

    virtual void visitField(const char* name, void* data, const FieldType& type, FieldFlags flags) {}
    virtual void visitProperty(const char* name, const FieldType& type, FieldFlags flags,
                               std::function<void(const void*, void*)> get,
                               std::function<void(void*, const void*)> set) {}
    virtual void visitMethod(MethodInfo method) {}
    // The range of the field visited just before.
    virtual void visitRange(FieldRange range) {}
    // The help line of the field visited just before.
    virtual void visitHelp(const char* text) {}
};

inline void FieldNote::help(const char* text) const { r_.visitHelp(text); }

// Records a field table and the operations from one reflect() run over one object: offsets are taken from
// `base`; the object's bytes are [start, start + size) (size 0: not known). A field outside the object
// cannot be told by an offset and is refused. Each field's value on that object is kept as its default.
class TableRecorder : public Reflector {
public:
    TableRecorder(const void* base, const void* start, std::size_t size, std::string typeName)
        : base_(static_cast<const char*>(base)), start_(static_cast<const char*>(start)), size_(size),
          typeName_(std::move(typeName)) {}

    FieldTable fields;
    std::vector<MethodInfo> methods;

protected:
    void visitField(const char* name, void* data, const FieldType& type, FieldFlags flags) override;
    void visitProperty(const char* name, const FieldType& type, FieldFlags flags,
                       std::function<void(const void*, void*)> get,
                       std::function<void(void*, const void*)> set) override;
    void visitMethod(MethodInfo method) override { methods.push_back(std::move(method)); }
    void visitRange(FieldRange range) override {
        if (!fields.empty()) fields.back().range = range;
    }
    void visitHelp(const char* text) override {
        if (!fields.empty()) fields.back().help = text;
    }

private:
    const char* base_;
    const char* start_;
    std::size_t size_;
    std::string typeName_;
};

} // namespace engine
