#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "weapons/DamageBase.h"

namespace engine {
class LineRenderer;
}

namespace OrdnexWeaponSystem {

class ObjectPool;

// An instant hit: casts one ray along the object's nose, damages whatever it hits first (no tag check),
// spawns the explosion where the ray ends and draws the line. Shoots when it first starts and again in the
// first frame of every reuse from the pool, so that the launcher has handed over Owner and Target by then.
class RayShoot : public DamageBase {
    VOLANTIS_COMPONENT(RayShoot)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;

    int Range = 10000;
    engine::Vector3 AimPoint; // where the last ray ended
    engine::Ref<engine::SceneObject> Explosion;
    float LifeTime = 1.0f;
    engine::Ref<engine::LineRenderer> Trail;
    engine::Ref<ObjectPool> objPool;
    bool actived = false;

private:
    bool shotPending_ = false;
    void shoot();
};

} // namespace OrdnexWeaponSystem
