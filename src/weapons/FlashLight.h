#pragma once

#include "platform/core/Component.h"

namespace OrdnexWeaponSystem {

// Fades its object's light every frame (muzzle flashes, blasts). Never restores it.
class FlashLight : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(FlashLight, "FlashLight")
public:
    void reflect(engine::Reflector& r) override;
    void update() override;

    float LightMult = 2.0f; // intensity lost per second
};

} // namespace OrdnexWeaponSystem
