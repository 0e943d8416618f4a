#pragma once

#include "platform/reflect/Message.h"

#include <string>

// The messages the widgets answer. How to add one: see Message.h.
namespace engine::msgs {

// Handled by ControlsPage.
inline constexpr Message<void> Show{"Show"};
inline constexpr Message<void> Hide{"Hide"};
inline constexpr Message<void> ToggleShown{"ToggleShown"};

// Handled by Image.
inline constexpr Message<float> SetFillAmount{"SetFillAmount"};

// Handled by Slider.
inline constexpr Message<float> SetValue{"SetValue"};
inline constexpr Message<float> SetMaxValue{"SetMaxValue"};
inline constexpr Message<float> SetMinValue{"SetMinValue"};

// Handled by Text.
inline constexpr Message<std::string> SetText{"SetText"};

} // namespace engine::msgs
