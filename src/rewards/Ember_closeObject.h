/*
 * Declares a component with one reflected method, Close, which deactivates the owning object and
 * does not destroy it.
 */
#pragma once

#include "platform/core/Component.h"

namespace Quillory::Rewards {

// Hides its own object.
class Ember_closeObject : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(Ember_closeObject, "Quillory.Rewards.Ember_closeObject")
public:
    void reflect(engine::Reflector& r) override;
    void Close();
};

} // namespace Quillory::Rewards
