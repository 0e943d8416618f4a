#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace engine {

// Marks a panel that takes keyboard and gamepad focus while it is shown: the topmost shown scope (the last
// in drawing order) holds the focus ring, and its `back` button is what Escape and gamepad B click. `first`
// is the widget focused when the panel opens (else the panel's first focusable widget).
class FocusScope : public Component {
    VOLANTIS_COMPONENT(FocusScope)
public:
    Ref<Button> back;
    Ref<Button> first;

    void reflect(Reflector& r) override;
};

} // namespace engine
