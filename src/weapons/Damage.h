#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "weapons/DamageBase.h"
#include "weapons/ObjectPool.h"

namespace engine {
class Collider;
}

namespace OrdnexWeaponSystem {

// The damage part of a projectile: hits on contact, by a ray over the path of the last physics step (fast
// projectiles, RayChecker) or on a timer; a hit by either way damages once and ends the projectile, and on
// detonation spawns its effect and, when explosive, damages and pushes everything around.
class Damage : public DamageBase {
    VOLANTIS_COMPONENT(Damage)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Detonates now: effect, area damage when explosive, and the projectile ends.
    void Active();

    bool Explosive = false;
    float DamageRadius = 20.0f;
    bool RayChecker = false;
    float ExplosionRadius = 20.0f;
    float ExplosionForce = 1000.0f;
    bool HitedActive = true;
    float TimeActive = 0.0f;
    float timetemp = 0.0f;
    engine::Ref<ObjectPool> objPool;
    engine::Vector3 prevpos;

    // Lifetime of the detonation effect.
    static constexpr float EffectLifeTime = 3.0f;

private:
    bool pooledAndIdle() const;
    void addBonuses();
    void areaDamage();
    void sweep(const engine::Vector3& from, const engine::Vector3& direction, float length);
    // What a hit on the collider strikes: its body's object, or its own.
    static engine::SceneObject& hitObject(const engine::Collider& c);
    bool mayHitObject(const engine::SceneObject& other) const;
    // The round met `other`: a plain round damages it, then the round detonates (once).
    void hitTarget(engine::SceneObject& other);

    bool detonated_ = false; // since the last enable
};

} // namespace OrdnexWeaponSystem
