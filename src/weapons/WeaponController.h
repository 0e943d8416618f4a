#pragma once

#include "platform/core/Component.h"

namespace OrdnexWeaponSystem {

// The weapon selector of an armed aircraft; the flight model keeps a reference to it for the controllers.
class WeaponController : public engine::Component {
    VOLANTIS_COMPONENT(WeaponController)
};

} // namespace OrdnexWeaponSystem
