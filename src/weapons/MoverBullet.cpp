/*
 * Sets a rigid body's velocity and rotation on each physics step, while a lifetime timer limits
 * the flight. The timer goes through the object's ObjectPool when a pool is registered and through
 * the engine otherwise. Speed changes in flight, so awake keeps its first value and onEnable
 * restores it.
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
    r.field("Lifetime", Lifetime);
    r.field("Speed", Speed);
    r.field("SpeedMax", SpeedMax);
    r.field("SpeedMult", SpeedMult);
    r.field("speedTemp", speedTemp);
    r.field("rigidBody", rigidBody);
}

bool MoverBullet::pooled() const { return objectPool && WeaponSystem::Pool; }

void MoverBullet::awake() {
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

// Speed has grown during the last flight, so a reused bullet must start from speedTemp again.
void MoverBullet::onEnable() {
    Speed = speedTemp;
    if (pooled()) objectPool->SetDestroy(static_cast<float>(Lifetime));
}

void MoverBullet::fixedUpdate() {
    if (ObjectPool::IdleInPool(objectPool.get())) return;
    engine::RigidBody* body = rigidBody.get();
    if (!body) return;
    if (!RigidbodyProjectile) body->setVelocity(transform().forward() * Speed);
    const engine::Vector3 v = body->velocity();
    if (!(v == engine::Vector3::zero())) body->setRotation(engine::Quaternion::lookRotation(v));
    // The gain counts from the next step on. The check comes before the addition, so Speed may end
    // up to one increment above SpeedMax.
    if (Speed < SpeedMax) Speed += SpeedMult * time().fixedDeltaTime();
}

} // namespace OrdnexWeaponSystem
