#pragma once

#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class SceneObject;

namespace detail {
bool dispatchMessage(SceneObject& target, std::string_view name, std::type_index argType, const void* arg);
}

// Named messages reach every component of exactly this object (not parents or children) that declares a
// handler of that name taking that argument type, active or not. No receiver is no error. Returns whether
// any component handled it.
template <class A>
bool sendMessage(SceneObject& target, std::string_view name, const A& arg) {
    return detail::dispatchMessage(target, name, typeid(A), &arg);
}

inline bool sendMessage(SceneObject& target, std::string_view name) {
    return detail::dispatchMessage(target, name, typeid(void), nullptr);
}

} // namespace engine
