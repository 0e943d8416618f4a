/*
 * Steers a rigid body in two loops: fixedUpdate sets the velocity along the nose, and update turns
 * the nose, watches the lifetime and searches for targets. The two meet in the transform's
 * rotation, so a turn made by home bends the path at the next physics step. Target is shared by
 * home, which may drop it, and search, which may fill it from the lists of the scene's FinderPool.
 */
#include "weapons/MoverMissile.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "weapons/Damage.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPool.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void MoverMissile::reflect(engine::Reflector& r) {
    WeaponBase::reflect(r);
    r.field("Damping", Damping);
    r.field("Speed", Speed);
    r.field("SpeedMax", SpeedMax);
    r.field("SpeedMult", SpeedMult);
    r.field("Noise", Noise);
    r.field("TargetLockDirection", TargetLockDirection);
    r.field("DistanceLock", DistanceLock);
    r.field("DurationLock", DurationLock);
    r.field("Seeker", Seeker);
    r.field("LifeTime", LifeTime);
    r.field("locked", locked);
    r.field("timetorock", timetorock);
    r.field("timeCount", timeCount);
    r.field("speedTemp", speedTemp);
    r.field("rigidBody", rigidBody);
}

float MoverMissile::clock() const { return static_cast<float>(time().time()); }

void MoverMissile::awake() {
    speedTemp = Speed;
    objectPool = object().getComponent<ObjectPool>();
    rigidBody = object().getComponent<engine::RigidBody>();
    if (objectPool && WeaponSystem::Pool) objectPool->LifeTime = LifeTime;
}

void MoverMissile::start() {
    if (objectPool && WeaponSystem::Pool) {
        objectPool->LifeTime = LifeTime;
        objectPool->SetDestroy(LifeTime);
    } else {
        engine().destroy(object(), LifeTime);
    }
    timeCount = clock();
}

// A reused missile must not chase its last target, so whoever launches it sets Target after it is
// enabled.
void MoverMissile::onEnable() {
    Target = nullptr;
    Speed = speedTemp;
    timeCount = clock();
    if (ObjectPool* pool = objectPool.get()) {
        pool->LifeTime = LifeTime;
        pool->SetDestroy(LifeTime);
    }
}

void MoverMissile::fixedUpdate() {
    engine::RigidBody* body = rigidBody.get();
    if (!body) return;
    const float step = time().fixedDeltaTime();
    engine::Random& random = engine().random();
    // The velocity is built anew on each step, so random offsets from earlier steps do not add up.
    engine::Vector3 v = transform().forward() * Speed * step;
    v += engine::Vector3{random.range(-Noise.x, Noise.x), random.range(-Noise.y, Noise.y),
                         random.range(-Noise.z, Noise.z)};
    body->setVelocity(v);
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile::update() {
    if (ObjectPool::IdleInPool(objectPool.get())) return;
    // With LifeTime 5 and a launch at time 10, this holds from 14.5 on.
    if (clock() >= timeCount + LifeTime - 0.5f) {
        if (Damage* warhead = object().getComponent<Damage>()) {
            warhead->Active();
            // Restarting the count keeps Active from being called on each following frame should
            // the object still exist.
            timeCount = clock();
        }
    }
    home();
    if (!Seeker) return;
    // With DurationLock 40 the counter climbs from 0 to 41 in 41 frames, and the next frame
    // searches and resets it.
    if (timetorock > DurationLock) {
        if (!locked && !Target) search();
        timetorock = 0;
    } else {
        timetorock += 1;
    }
    // Cleared after the search step: a target that home drops on a search frame leaves locked set
    // for that check, so the search waits for the next round.
    if (!Target) locked = false;
}

void MoverMissile::home() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    const engine::Vector3 toTarget = target->transform().position() - transform().position();
    const engine::Quaternion desired = engine::Quaternion::lookRotation(toTarget);
    // With Damping 3 and a frame of 0.02 s the missile covers 0.06 of the remaining angle, so it
    // turns fast at first and then ever more gently.
    transform().setRotation(
        engine::Quaternion::slerp(transform().rotation(), desired, time().deltaTime() * Damping));
    // Tested with the nose already turned. The default 0.5 is the cosine of 60 degrees, so a
    // target further off the nose than that is lost.
    if (engine::Vector3::dot(toTarget.normalized(), transform().forward()) < TargetLockDirection)
        Target = nullptr;
}

void MoverMissile::search() {
    FinderPool* finder = WeaponSystem::Finder.get();
    if (!finder) return;
    // Starts at 2 to the power of 31, which no distance within an int DistanceLock reaches, so the
    // first match is taken.
    double nearest = 2147483648.0;
    for (const std::string& tag : TargetTag) {
        TargetCollector* list = finder->FindTargetTag(tag);
        if (!list) continue;
        for (const engine::Ref<engine::SceneObject>& ref : list->Targets) {
            engine::SceneObject* candidate = ref.get();
            if (!candidate) continue;
            const engine::Vector3 toTarget = candidate->transform().position() - transform().position();
            const float c = engine::Vector3::dot(toTarget.normalized(), transform().forward());
            const float d = toTarget.length();
            if (c >= TargetLockDirection && d < static_cast<float>(DistanceLock)) {
                locked = true;
                // One minimum serves all tags: after a match at 50, one at 30 replaces it, while
                // an equal distance keeps the earlier one.
                if (nearest > d) {
                    Target = candidate;
                    nearest = d;
                }
            }
        }
    }
}

} // namespace OrdnexWeaponSystem
