#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "weapons/DamageBase.h"

namespace OrdnexWeaponSystem {

// Spreads a hit: sends a chain object towards each target in front that is nearer than every target
// listed before it, when the object starts and again each time it is re-enabled.
class ChainDamage : public DamageBase {
    VOLANTIS_COMPONENT(ChainDamage)
public:
    void reflect(engine::Reflector& r) override;
    void onEnable() override;
    void start() override;

    engine::Ref<engine::SceneObject> ChainObject; // spawned towards each chained target
    int NumberChain = 5;    // chained while the count so far is at most this, so one more than this are made
    int Distance = 100;     // first search radius
    float Direction = 0.5f; // least cosine to the forward direction
    bool actived = false;   // the first chain has been made

private:
    void chain();
};

} // namespace OrdnexWeaponSystem
