#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

#include <functional>
#include <vector>

namespace engine {

// An on/off switch. Setting its value fires the bound handlers when the value changes (also when set from
// code); clicking it flips the value.
class Toggle : public Component {
    VOLANTIS_COMPONENT(Toggle)
public:
    bool interactable = true;
    std::vector<UiCall> onValueChanged;  // bound in scene data
    std::function<void(bool)> onChanged; // for code

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Without firing any handler (scene loading, restoring).
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // A click: flips the value when interactable.
    void click();

    void reflect(Reflector& r) override;

private:
    bool isOn_ = false;
};

} // namespace engine
