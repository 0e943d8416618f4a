#pragma once

#include "platform/reflect/Message.h"

#include <string>

// The messages a sound source answers besides Play and Stop (core/Messages.h). How to add one: see Message.h.
namespace engine::msgs {

// Handled by SoundSource.
inline constexpr Message<std::string> PlayOneShot{"PlayOneShot"};

} // namespace engine::msgs
