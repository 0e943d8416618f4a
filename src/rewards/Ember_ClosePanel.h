#pragma once

#include "platform/core/Component.h"

namespace Quillory::Rewards {

// Bound to a close button (`OnPointerClick`): hides the object four levels up its parent chain, the panel
// the button sits in.
class Ember_ClosePanel : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(Ember_ClosePanel, "Quillory.Rewards.Ember_ClosePanel")
public:
    void reflect(engine::Reflector& r) override;
    void OnPointerClick();
};

} // namespace Quillory::Rewards
