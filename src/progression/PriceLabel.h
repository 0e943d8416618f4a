#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Text.h"

#include <string>

// How the shops show a price: the number, in the label's own colour when the balance covers it and in a
// warning red when it does not, so the player sees at a glance what they cannot buy yet.
namespace progression {

inline constexpr engine::Color AffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color UnaffordableColor{1.0f, 0.47f, 0.45f, 1.0f};

inline void showPrice(engine::Text* label, int price, int balance) {
    if (!label) return;
    label->setText(std::to_string(price));
    label->color = balance >= price ? AffordableColor : UnaffordableColor;
}

} // namespace progression
