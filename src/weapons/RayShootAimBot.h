#pragma once

#include "weapons/WeaponBase.h"

namespace OrdnexWeaponSystem {

// On a ray template: turns the ray to face its Target, when it has one, whenever the ray object is enabled
// and again right before the ray is cast (the launcher hands the target over after the spawn).
class RayShootAimBot : public WeaponBase {
    VOLANTIS_COMPONENT(RayShootAimBot)
public:
    void onEnable() override;
    void Aim();
};

} // namespace OrdnexWeaponSystem
