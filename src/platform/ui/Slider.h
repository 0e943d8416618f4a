#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <functional>

namespace engine {

// A value bar with a range (health and boost bars, settings). Drawn as a bar filled from the left in
// fillColor. When interactable, a finger pressed on it drags the value along its width; bars that only show
// a value set interactable to false.
class Slider : public Component {
    VOLANTIS_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Color fillColor{0.35f, 0.85f, 0.45f, 1.0f};

    float value() const { return value_; }
    // Clamped to [minValue, maxValue].
    void setValue(float v);
    // Both keep the current value inside the new range.
    void setMaxValue(float m);
    void setMinValue(float m);
    // Where the value lies in the range, 0 at minValue and 1 at maxValue (0 for an empty range).
    float normalizedValue() const;
    // Sets the value from a fraction of the range (clamped to [0, 1]), as a drag does.
    void setNormalizedValue(float t);

    // Called by setValue when the value actually changes; the UI binding hooks in here.
    std::function<void(float)> onValueChanged;

    void reflect(Reflector& r) override;

private:
    float value_ = 0.0f;
};

} // namespace engine
