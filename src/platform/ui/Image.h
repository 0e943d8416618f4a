#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <string>

namespace engine {

// A sprite on the overlay, tinted, optionally partly filled (radial gauges, cooldown rings).
class Image : public Component {
    VOLANTIS_COMPONENT(Image)
public:
    std::string sprite;
    Color color = Color::white();

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void setFillAmount(float amount);

    void reflect(Reflector& r) override;

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
