/*
 * Drives a bullet through its rigid body and ends it after Lifetime seconds. awake() finds the
 * components and notes the configured speed, onEnable() readies the bullet for each use, and
 * fixedUpdate() sets velocity, facing and speed in that order.
 */
#include "weapons/MoverBullet.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "weapons/ObjectPool.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void MoverBullet::reflect(engine::Reflector& r) {
    WeaponBase::reflect(r);
    r.field("Lifetime", Lifetime).help("Seconds before it goes");
    r.field("Speed", Speed).help("Speed, units a second");
    r.field("SpeedMax", SpeedMax).help("It accelerates up to this speed");
    r.field("SpeedMult", SpeedMult).help("Acceleration, units a second squared");
    r.field("speedTemp", speedTemp).help("The Speed it was made with, given back on every reuse");
    r.field("rigidBody", rigidBody).help("Its body; found on the object");
}

// Both are needed: an ObjectPool on the object and a registered pool. Otherwise start() leaves the
// ending to the engine.
bool MoverBullet::pooled() const { return objectPool && WeaponSystem::Pool; }

void MoverBullet::awake() {
    // Taken before any flight, since fixedUpdate() raises Speed itself.
    speedTemp = Speed;
    objectPool = object().getComponent<ObjectPool>();
    rigidBody = object().getComponent<engine::RigidBody>();
}

void MoverBullet::start() {
    if (pooled())
        objectPool->SetDestroy(static_cast<float>(Lifetime));
    else
        engine().destroy(object(), static_cast<float>(Lifetime));
}

void MoverBullet::onEnable() {
    Speed = speedTemp;
    // Starts the timer for a reuse as well, which start() alone would not cover.
    if (pooled()) objectPool->SetDestroy(static_cast<float>(Lifetime));
}

void MoverBullet::fixedUpdate() {
    if (ObjectPool::IdleInPool(objectPool.get())) return;
    engine::RigidBody* body = rigidBody.get();
    if (!body) return;
    if (!RigidbodyProjectile) body->setVelocity(transform().forward() * Speed);
    const engine::Vector3 v = body->velocity();
    // A zero velocity has no direction to look along, so the bullet then keeps its rotation.
    if (!(v == engine::Vector3::zero())) body->setRotation(engine::Quaternion::lookRotation(v));
    // The limit is tested before the step is added, so the last step may pass it slightly: 79.99
    // plus 1 * 0.02 gives 80.01, and there it stays.
    if (Speed < SpeedMax) Speed += SpeedMult * time().fixedDeltaTime();
}

} // namespace OrdnexWeaponSystem
