/*
 * Turns a press and the release after it into handler calls, with pressed_ as the latch that lets
 * one press be answered by one release.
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
    // Cleared before the handlers run, so a handler that disables the button does not fire
    // onRelease twice.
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
    r.field("interactable", interactable);
    r.field("onClick", onClick);
    r.field("onPress", onPress);
    r.field("onRelease", onRelease);
}

} // namespace engine
