#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace engine {

// Marks a panel that takes keyboard and gamepad focus while it is shown: the topmost shown scope (the last
// in drawing order) holds the focus ring, and its `back` button is what Escape and gamepad B click. `first`
// is the widget focused when the panel opens (else the panel's first focusable widget). A panel without a
// back button may name `cancelFocus`: Escape (or Pad B) moves the focus there and shows the ring, so the way
// out is one Enter away rather than nowhere.
class FocusScope : public Component {
    VOLANTIS_COMPONENT(FocusScope)
public:
    Ref<Button> back;
    Ref<Button> first;
    Ref<Button> cancelFocus;

    bool marksTree() const override { return true; } // the focus finds its scopes without walking the scene
    void reflect(Reflector& r) override;
};

} // namespace engine
