#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

#include <functional>
#include <vector>

namespace engine {

// A push button. A click (press then release over it) fires onClick; press and release fire their own
// bindings too (weapon buttons act while held). A button that is not interactable is drawn dimmed and
// ignores input.
class Button : public Component {
    VOLANTIS_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<UiCall> onClick;
    std::vector<UiCall> onPress;
    std::vector<UiCall> onRelease;
    std::function<void()> onClicked; // for code

    bool pressed() const { return pressed_; }
    // Input arriving at the button. Ignored unless interactable and active.
    void press();
    // `inside`: released over the button (a click) or dragged off it.
    void release(bool inside = true);
    // press() and release() at once.
    void click();
    int clickCount() const { return clickCount_; }

    void reflect(Reflector& r) override;
    void onDisable() override; // a held button lets go (firing onRelease) when hidden

private:
    bool pressed_ = false;
    int clickCount_ = 0;
};

} // namespace engine
