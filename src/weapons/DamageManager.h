#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "weapons/DamagePack.h"

namespace OrdnexWeaponSystem {

// Hit points of anything that can be shot: aircraft, ground targets. Receives "ApplyDamage" (a DamagePack
// or a plain int) and, when the hit points run out, leaves a death effect, removes its object and tells the
// object's components with "OnDead".
class DamageManager : public engine::Component {
    VOLANTIS_COMPONENT(DamageManager)
public:
    void reflect(engine::Reflector& r) override;

    virtual void ApplyDamage(DamagePack pack);
    virtual void ApplyDamage(int damage);
    void Dead();

    // Death-effect templates; one slot is drawn at random, an empty slot gives no effect.
    engine::Ref<engine::SceneObject> Effect;
    engine::Ref<engine::SceneObject> Effect1;
    engine::Ref<engine::SceneObject> Effect2;
    engine::Ref<engine::SceneObject> Effect3;
    engine::Ref<engine::SceneObject> Effect4;
    engine::Ref<engine::SceneObject> Effect5;
    int HP = 100;
    engine::Ref<engine::SceneObject> LatestHit; // Owner of the last DamagePack

private:
    void spawnDeathEffect(const engine::SceneObject& effect);
    void removeObject();
};

} // namespace OrdnexWeaponSystem
