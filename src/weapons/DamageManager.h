#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "weapons/DamagePack.h"
#include "weapons/ObjectPool.h"

namespace OrdnexWeaponSystem {

// Hit points of anything that can be shot: aircraft, ground targets. Receives "ApplyDamage" (a DamagePack
// or a plain int) and, when the hit points run out, leaves a death effect, removes its object and tells the
// object's components with "OnDead".
class DamageManager : public engine::Component {
    VOLANTIS_COMPONENT(DamageManager)
public:
    void reflect(engine::Reflector& r) override;
    // Finds the object's own pool component; classes overriding awake call this one too.
    void awake() override;
    // A pooled object woken for a new use can die again.
    void onEnable() override;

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
    engine::Ref<ObjectPool> objPool;            // none when the object is not pooled
    engine::Ref<engine::SceneObject> LatestHit; // Owner of the last DamagePack

private:
    bool dead_ = false; // Dead() ran: later hits in the same frame must not kill it twice

    void spawnDeathEffect(engine::SceneObject& effect);
    void removeObject();
};

} // namespace OrdnexWeaponSystem
