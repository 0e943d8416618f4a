#pragma once

#include "platform/core/Component.h"

namespace VolantisKit {

// A healing zone: whatever with hit points flies into its trigger volume gains HPFill, with no cap.
class HealActive : public engine::Component {
    VOLANTIS_COMPONENT(HealActive)
public:
    void reflect(engine::Reflector& r) override;
    void onTriggerEnter(engine::Collider& other) override;

    int HPFill = 100;
};

} // namespace VolantisKit
