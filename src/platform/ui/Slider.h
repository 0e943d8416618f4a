#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace engine {

// A value bar with a range (health and boost bars). Holds the value; drawing comes with the UI pass.
class Slider : public Component {
    VOLANTIS_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;

    float value() const { return value_; }
    // Clamped to [minValue, maxValue].
    void setValue(float v);
    // Both keep the current value inside the new range.
    void setMaxValue(float m);
    void setMinValue(float m);

    // Called by setValue when the value actually changes; the UI binding hooks in here.
    std::function<void(float)> onValueChanged;

    void reflect(Reflector& r) override;

private:
    float value_ = 0.0f;
};

} // namespace engine
