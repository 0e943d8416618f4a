/*
 * Flies a missile in two loops. update() turns the transform towards Target, looks for a new one
 * if the missile is a Seeker, and sets off the warhead near the end of its life; fixedUpdate()
 * then turns the current heading into velocity. The loops meet in the transform's rotation, so
 * steering takes effect at the next physics step. Target may also be set from outside, and is
 * followed whether or not Seeker is on.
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
    r.field("Damping", Damping).help("How fast it turns towards its target, per second");
    r.field("Speed", Speed).help("Speed, times 50 units a second at the 0.02 s physics step");
    r.field("SpeedMax", SpeedMax).help("It accelerates up to this speed");
    r.field("SpeedMult", SpeedMult).help("Acceleration");
    r.field("Noise", Noise).help("Bound of the random velocity added each step, per axis");
    r.field("TargetLockDirection", TargetLockDirection)
        .help("Least cosine between nose and target to take or keep it");
    r.field("DistanceLock", DistanceLock).help("Takes targets nearer than this");
    r.field("DurationLock", DurationLock).help("Frames between two searches for a target");
    r.field("Seeker", Seeker).help("Looks for targets by itself");
    r.field("LifeTime", LifeTime).help("Seconds before it goes off by itself");
    r.field("locked", locked).help("It has a target");
    r.field("timetorock", timetorock).help("Frames since the last search");
    r.field("timeCount", timeCount).help("When it was launched, or its last try to go off, seconds");
    r.field("speedTemp", speedTemp).help("The Speed it was made with, given back on every reuse");
    r.field("rigidBody", rigidBody).help("Its body; found on the object");
}

float MoverMissile::clock() const { return static_cast<float>(time().time()); }

void MoverMissile::awake() {
    // Kept because fixedUpdate() changes Speed in flight; onEnable() needs the starting value.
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

void MoverMissile::onEnable() {
    // Drops the target of the last flight. Whoever launches the missile at a chosen target must
    // therefore set Target after the object is enabled.
    Target = nullptr;
    Speed = speedTemp;
    timeCount = clock();
    if (ObjectPool* pool = objectPool.get()) {
        // Replaces the pool component's LifeTime, also one just passed to OnSpawn(), with the
        // missile's own.
        pool->LifeTime = LifeTime;
        pool->SetDestroy(LifeTime);
    }
}

void MoverMissile::fixedUpdate() {
    engine::RigidBody* body = rigidBody.get();
    if (!body) return;
    const float step = time().fixedDeltaTime();
    engine::Random& random = engine().random();
    engine::Vector3 v = transform().forward() * Speed * step;
    v += engine::Vector3{random.range(-Noise.x, Noise.x), random.range(-Noise.y, Noise.y),
                         random.range(-Noise.z, Noise.z)};
    // The velocity is set afresh each step, so the noise of one step is not added to that of the
    // next.
    body->setVelocity(v);
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile::update() {
    if (ObjectPool::IdleInPool(objectPool.get())) return;
    // Half a second ahead of the life timer, so the warhead goes off before the object is removed.
    // Launched at 10 s with a LifeTime of 5, it is due at 14.5 s.
    if (clock() >= timeCount + LifeTime - 0.5f) {
        if (Damage* warhead = object().getComponent<Damage>()) {
            warhead->Active();
            // Restarts the wait, so that the warhead is not set off again on the very next frame;
            // with LifeTime 5 the next try would come 4.5 s later.
            timeCount = clock();
        }
    }
    // Comes before the search, so a target that has left the cone is dropped before the state of
    // the lock is looked at.
    home();
    if (!Seeker) return;
    // Counts frames, not seconds. With DurationLock 40 the count climbs from 0 to 41 in 41 frames,
    // and the 42nd searches and starts over.
    if (timetorock > DurationLock) {
        if (!locked && !Target) search();
        timetorock = 0;
    } else {
        timetorock += 1;
    }
    // Covers a target dropped by home() as well as one that no longer exists. Without this, locked
    // would stay true and block further searches.
    if (!Target) locked = false;
}

void MoverMissile::home() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    const engine::Vector3 toTarget = target->transform().position() - transform().position();
    const engine::Quaternion desired = engine::Quaternion::lookRotation(toTarget);
    // Turns by a share of the remaining angle, so the turn slows as the nose lines up: with
    // Damping 3 and a frame of 0.02 s it covers 6 percent of what is left.
    transform().setRotation(
        engine::Quaternion::slerp(transform().rotation(), desired, time().deltaTime() * Damping));
    // Tested against the heading after the turn. A cosine of 0.5 allows 60 degrees off the nose;
    // beyond that the missile flies straight on.
    if (engine::Vector3::dot(toTarget.normalized(), transform().forward()) < TargetLockDirection)
        Target = nullptr;
}

void MoverMissile::search() {
    FinderPool* finder = WeaponSystem::Finder.get();
    if (!finder) return;
    // Above any distance that can pass the DistanceLock test below, so the first fitting candidate
    // is always taken.
    double nearest = 2147483648.0;
    for (const std::string& tag : TargetTag) {
        // Asking also marks the list for the next refresh. A tag nobody has asked for before gives
        // null, and its targets can be found at a later search.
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
                // Shared by all tags, so the nearest target wins whatever its tag; at equal
                // distance the one found first stays.
                if (nearest > d) {
                    Target = candidate;
                    nearest = d;
                }
            }
        }
    }
}

} // namespace OrdnexWeaponSystem
