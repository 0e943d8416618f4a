#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "weapons/WeaponBase.h"

namespace engine {
class RigidBody;
}

namespace OrdnexWeaponSystem {

// Homing missile: flies along its nose with random wobble, turns towards its Target, drops a target that
// gets behind it, and, as a Seeker, looks for the nearest target in its cone every DurationLock + 1 frames.
// It detonates itself half a second before its life ends.
class MoverMissile : public WeaponBase {
    VOLANTIS_COMPONENT(MoverMissile)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void update() override;

    float Damping = 3.0f; // turn rate towards the target, interpolation factor per second
    // Scaled by the physics step length when it becomes the velocity, so it reads as units per step
    // times 50 at the default step.
    float Speed = 80.0f;
    float SpeedMax = 80.0f;
    float SpeedMult = 1.0f;
    engine::Vector3 Noise{20.0f, 20.0f, 20.0f}; // per-axis bound of the random velocity added each step
    float TargetLockDirection = 0.5f;           // minimum cosine to keep (or take) a target
    int DistanceLock = 70;
    int DurationLock = 40; // frames between two searches
    bool Seeker = false;
    float LifeTime = 5.0f;
    bool locked = false;
    int timetorock = 0;
    float timeCount = 0.0f; // launch time, or the last self-detonation attempt
    float speedTemp = 0.0f;
    engine::Ref<engine::RigidBody> rigidBody;

private:
    float clock() const;
    void home();
    void search();
};

} // namespace OrdnexWeaponSystem
