#pragma once

#include "platform/core/Object.h"
#include "platform/reflect/FieldType.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// Untyped part of a Ref, so that reflection and cloning can treat every Ref<T> alike.
class RefBase {
public:
    Handle handle() const { return handle_; }
    Object* object() const { return Object::resolve(handle_); }
    void reset() { handle_ = {}; }

protected:
    RefBase() = default;
    explicit RefBase(Handle h) : handle_(h) {}
    void assign(Handle h) { handle_ = h; }
    friend class RefAccess;

    Handle handle_;
};

// A weak reference to a scene object or component. Reads as null once the target is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : RefBase(static_cast<const Object&>(target).handle()) {}
    // clang-format off
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : RefBase(other.handle()) {}
    // clang-format on

    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

// Lets reflection code write a handle into any Ref without knowing T (the caller has checked the type).
class RefAccess {
public:
    static void set(RefBase& ref, Handle h) { ref.assign(h); }
};

class Component;
class SceneObject;

// A reference field: to a scene object, or to a component of type T (set from an object through its first
// component of that type).
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool custom = true;
    static FieldType make() {
        FieldType f{FieldKind::Ref, "Ref<SceneObject>"};
        if constexpr (!std::is_same_v<T, SceneObject>) {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields point at objects or components");
            f.name = detail::refTypeName(T::TypeName);
            f.refToComponent = true;
        }
        f.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
        f.getRef = [](const void* p) {
            return static_cast<const RefBase*>(static_cast<const Ref<T>*>(p))->object();
        };
        f.setRef = [](void* p, Object* o) {
            RefAccess::set(*static_cast<Ref<T>*>(p), o ? o->handle() : Handle{});
        };
        return f;
    }
};

} // namespace engine
