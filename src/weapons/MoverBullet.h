#pragma once

#include "platform/core/Ref.h"
#include "weapons/WeaponBase.h"

namespace engine {
class RigidBody;
}

namespace OrdnexWeaponSystem {

// Straight flight: every physics step the bullet flies along its nose at Speed (accelerating up to
// SpeedMax) and turns to face its velocity. A bullet launched by force (RigidbodyProjectile) keeps the
// velocity it was given and only turns. Without a rigid body it does not move.
class MoverBullet : public WeaponBase {
    VOLANTIS_COMPONENT(MoverBullet)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

    int Lifetime = 0; // seconds
    float Speed = 80.0f;
    float SpeedMax = 80.0f;
    float SpeedMult = 1.0f; // acceleration, units per second squared
    float speedTemp = 0.0f; // the configured Speed, given back on every reuse
    engine::Ref<engine::RigidBody> rigidBody;

private:
    bool pooled() const;
};

} // namespace OrdnexWeaponSystem
