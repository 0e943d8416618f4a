/*
 * Holds a switch's state and reports changes: click goes through setIsOn, which calls the code
 * handler before the scene bindings.
 */
#include "platform/ui/Toggle.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored first, so a handler that reads isOn() gets the new state.
    isOn_ = on;
    if (onChanged) onChanged(on);
    invokeAll(onValueChanged);
}

void Toggle::click() {
    if (interactable && isActiveAndEnabled()) setIsOn(!isOn_);
}

void Toggle::reflect(Reflector& r) {
    r.field("isOn", isOn_).help("On or off");
    r.field("interactable", interactable).help("A click flips it");
    r.field("onValueChanged", onValueChanged).help("Calls made whenever the value changes");
}

} // namespace engine
