#pragma once

#include "platform/reflect/Message.h"

// The messages the enemy pilots answer. How to add one: see Message.h.
namespace msgs {

// Handled by AIController.
inline constexpr engine::Message<void> turnPosition{"turnPosition"};
inline constexpr engine::Message<void> gotoCenter{"gotoCenter"};
inline constexpr engine::Message<void> TargetBehaviorCal{"TargetBehaviorCal"};

} // namespace msgs
