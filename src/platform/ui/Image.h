#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <array>
#include <string>

namespace engine {

// How a partly filled image shows its fill: cut from the left, from the bottom, or swept clockwise from
// twelve o'clock.
enum class FillMethod { Horizontal, Vertical, Radial };
constexpr std::array<const char*, 3> enumNames(FillMethod) { return {"Horizontal", "Vertical", "Radial"}; }

// A sprite on the overlay, tinted, optionally partly filled (radial gauges, cooldown rings). Without a sprite
// it draws a rounded panel in its colour.
class Image : public Component {
    VOLANTIS_COMPONENT(Image)
public:
    std::string sprite;
    Color color = Color::white();
    FillMethod fillMethod = FillMethod::Horizontal;
    // A panel (no sprite) only: its corner radius in reference pixels (negative: the style's) and an outline.
    float rounding = -1.0f;
    Color outlineColor = Color::clear();
    float outlineWidth = 0.0f;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void setFillAmount(float amount);

    void reflect(Reflector& r) override;

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
