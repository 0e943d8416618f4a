#pragma once

#include "weapons/WeaponBase.h"

namespace OrdnexWeaponSystem {

// On a ray template: whenever the ray object is enabled with a Target, it turns to face the target before
// the ray is cast.
class RayShootAimBot : public WeaponBase {
    VOLANTIS_COMPONENT(RayShootAimBot)
public:
    void onEnable() override;
};

} // namespace OrdnexWeaponSystem
