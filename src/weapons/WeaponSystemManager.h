#pragma once

#include "platform/core/Component.h"

namespace OrdnexWeaponSystem {

// One per stage scene: registers the scene's object pool and target finder in WeaponSystem when it is
// created, and empties them when it goes (scene unload).
class WeaponSystemManager : public engine::Component {
    VOLANTIS_COMPONENT(WeaponSystemManager)
public:
    void awake() override;
    void onDestroy() override;
};

} // namespace OrdnexWeaponSystem
