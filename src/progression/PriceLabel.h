#pragma once

#include "platform/math/Color.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/window/DesktopDisplay.h"

#include <string>

// How the shops show a price: the number, in the label's own colour when the balance covers it and in a
// warning red when it does not, so the player sees at a glance what they cannot buy yet. With the desktop's
// colour-blind-safe marks on, a price out of reach also carries a cross before it.
namespace progression {

inline constexpr engine::Color AffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color UnaffordableColor{1.0f, 0.47f, 0.45f, 1.0f};

inline constexpr const char* UnaffordableMark = "\u2717 ";

inline void showPrice(engine::Text* label, int price, int balance) {
    if (!label) return;
    const bool affordable = balance >= price;
    const auto* display = label->engine().findSystem<engine::DesktopDisplay>();
    const bool marked = !affordable && display && display->settings().colourBlindMarks;
    label->setText((marked ? UnaffordableMark : "") + std::to_string(price));
    label->color = affordable ? AffordableColor : UnaffordableColor;
}

} // namespace progression
