#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace OrdnexWeaponSystem {
class DamageManager;
}

namespace VolantisKit {

// Damage you can see: object i (smoke, fire) shows while the hit points are below DamageLowerThan[i].
class DamageDecay : public engine::Component {
    VOLANTIS_COMPONENT(DamageDecay)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    engine::Ref<OrdnexWeaponSystem::DamageManager> damage;
    std::vector<int> DamageLowerThan{450};
    std::vector<engine::Ref<engine::SceneObject>> DecayObject;
};

} // namespace VolantisKit
