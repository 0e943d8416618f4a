#pragma once

#include "platform/reflect/Message.h"

#include <concepts>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace engine {

class SceneObject;

namespace detail {
bool dispatchMessage(SceneObject& target, std::string_view name, std::type_index argType, const void* arg);
}

// A message reaches every component of exactly this object (not parents or children) that registered a
// handler for it (its name and argument type), active or not. No receiver is no error. Returns whether any
// component handled it. The argument is of exactly the message's type: no conversion picks another one.
template <class A, class B>
requires std::same_as<std::remove_cvref_t<B>, A>
bool sendMessage(SceneObject& target, const Message<A>& message, const B& arg) {
    return detail::dispatchMessage(target, message.name(), typeid(A), &arg);
}

inline bool sendMessage(SceneObject& target, const Message<void>& message) {
    return detail::dispatchMessage(target, message.name(), typeid(void), nullptr);
}

// A message with no argument named by data (a button's call in a scene file); code sends declared messages.
inline bool sendNamedMessage(SceneObject& target, std::string_view name) {
    return detail::dispatchMessage(target, name, typeid(void), nullptr);
}

namespace msgs {
// Answered by every component that plays something (a sound source, a particle effect).
inline constexpr Message<void> Play{"Play"};
inline constexpr Message<void> Stop{"Stop"};
} // namespace msgs

} // namespace engine
