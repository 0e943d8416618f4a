#pragma once

#include "platform/core/Component.h"

namespace Quillory::Rewards {

// On a click of its object's button, hides the object four levels up its parent chain (the panel it sits
// in). `Close()` is bound to the button.
class Ember_ClosePanel : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(Ember_ClosePanel, "Quillory.Rewards.Ember_ClosePanel")
public:
    void reflect(engine::Reflector& r) override;
    void OnPointerClick();
};

// Hides its own object.
class Ember_closeObject : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(Ember_closeObject, "Quillory.Rewards.Ember_closeObject")
public:
    void reflect(engine::Reflector& r) override;
    void Close();
};

} // namespace Quillory::Rewards
