/*
 * Turns presses and releases into bound calls, with pressed_ pairing the two: a press counts only
 * when none is held, a release only after a press.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void Button::press() {
    if (!interactable || !isActiveAndEnabled() || pressed_) return;
    pressed_ = true;
    invokeAll(onPress);
}

void Button::release(bool inside) {
    if (!pressed_) return;
    // Cleared before the calls, so that one which disables the button does not release it a second
    // time through onDisable().
    pressed_ = false;
    invokeAll(onRelease);
    if (inside && interactable) {
        ++clickCount_;
        if (onClicked) onClicked();
        invokeAll(onClick);
    }
}

void Button::click() {
    press();
    release(true);
}

void Button::onDisable() {
    if (pressed_) release(false);
}

void Button::reflect(Reflector& r) {
    r.field("interactable", interactable).help("Takes touches and clicks; dimmed when off");
    r.field("onClick", onClick).help("Calls made on a click (press and release over it)");
    r.field("onPress", onPress).help("Calls made when a touch goes down on it");
    r.field("onRelease", onRelease).help("Calls made when the touch lets go");
}

} // namespace engine
