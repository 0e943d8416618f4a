/*
 * Keeps a slider's value inside its range and tells the listener of real changes. The range
 * setters and setNormalizedValue end in setValue, so a new range that pushes the value also calls
 * onValueChanged.
 */
#include "platform/ui/Slider.h"

#include "platform/reflect/Reflector.h"
#include "platform/ui/UiMessages.h"

#include <algorithm>

namespace engine {

void Slider::setValue(float v) {
    // A range given backwards (max below min) still clamps to what lies between the two.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    const float clamped = std::clamp(v, lo, hi);
    // Ends the loop when a handler sets the same value again; value_ is stored before the call for
    // this reason.
    if (clamped == value_) return;
    value_ = clamped;
    if (onValueChanged) onValueChanged(value_);
}

void Slider::setMaxValue(float m) {
    maxValue = m;
    // Clamps again: with the value at 0.8, a new maximum of 0.5 pulls it to 0.5.
    setValue(value_);
}

void Slider::setMinValue(float m) {
    minValue = m;
    setValue(value_);
}

float Slider::normalizedValue() const {
    // Negative for a backwards range, which still works: 10 to 0 at 7.5 gives -2.5 / -10 = 0.25.
    const float range = maxValue - minValue;
    if (range == 0.0f) return 0.0f;
    return std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("minValue", minValue).help("Value at the left end");
    r.field("maxValue", maxValue).help("Value at the right end");
    r.field("value", value_).help("Value now, kept between minValue and maxValue");
    r.field("interactable", interactable).help("A touch drags the value; off for bars that only show one");
    r.field("fillColor", fillColor).help("Colour of the filled part");
    r.method(engine::msgs::SetValue, &Slider::setValue);
    r.method(engine::msgs::SetMaxValue, &Slider::setMaxValue);
    r.method(engine::msgs::SetMinValue, &Slider::setMinValue);
}

} // namespace engine
