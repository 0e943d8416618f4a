#pragma once

#include "platform/reflect/Message.h"

// The messages the training components answer (a button's call names one).
namespace msgs {

// Handled by TrainingLessons.
inline constexpr engine::Message<void> BackToStages{"BackToStages"};

} // namespace msgs
