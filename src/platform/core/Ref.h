#pragma once

#include "platform/core/Object.h"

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

} // namespace engine
