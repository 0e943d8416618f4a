/*
 * Fires an instant-hit shot and settles its whole outcome in one call of shoot: hit point,
 * explosion, damage, line and removal. The first shot comes from start; each later enabling only
 * raises shotPending_, and the next update fires it. actived links the two paths, since it stays
 * false until start has fired.
 */
#include "weapons/RayShoot.h"

#include "platform/core/Engine.h"
#include "platform/core/Messages.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/LineRenderer.h"
#include "weapons/DamagePack.h"
#include "weapons/ObjectPool.h"
#include "weapons/RayShootAimBot.h"
#include "weapons/WeaponMessages.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void RayShoot::reflect(engine::Reflector& r) {
    DamageBase::reflect(r);
    r.field("Range", Range).help("Reach of the ray");
    r.field("AimPoint", AimPoint).help("Where the last ray ended");
    r.field("Explosion", Explosion).help("Effect template spawned where the ray ends");
    r.field("LifeTime", LifeTime).help("Seconds the shot lasts");
    r.field("Trail", Trail).help("Line drawn along the ray");
    r.field("objPool", objPool).help("Its pool; found on the object");
    r.field("actived", actived).help("The ray has been cast");
}

// onEnable needs the pool component to set the lifetime, so it is looked up here and not in start.
void RayShoot::awake() { objPool = object().getComponent<ObjectPool>(); }

void RayShoot::start() {
    shoot();
    actived = true;
}

void RayShoot::onEnable() {
    if (ObjectPool* pool = objPool.get()) pool->SetDestroy(LifeTime);
    // On the first enabling actived is still false, so nothing is queued and start fires alone; on
    // a reuse it is true and update fires once.
    shotPending_ = actived;
}

void RayShoot::update() {
    if (!shotPending_) return;
    shotPending_ = false;
    shoot();
}

void RayShoot::shoot() {
    // Aim has to run before origin and forward are read, because it turns this object and the ray
    // follows the new heading.
    if (RayShootAimBot* aim = object().getComponent<RayShootAimBot>()) aim->Aim();
    IgnoreSelf(nullptr);
    const engine::Vector3 origin = transform().position();
    const engine::Vector3 forward = transform().forward();
    engine::RaycastHit hit;
    const bool hitSomething =
        engine::PhysicsWorld::of(engine()).raycast(origin, forward, static_cast<float>(Range), hit);
    // On a miss the ray still ends somewhere: with Range 10000 the explosion and the line's far
    // end are placed 10000 units ahead.
    AimPoint = hitSomething ? hit.point : origin + forward * static_cast<float>(Range);

    engine::SceneObject* blast = nullptr;
    if (engine::SceneObject* templ = Explosion.get())
        blast = WeaponSystem::Spawn(engine(), *templ, AimPoint, transform().rotation());
    if (hitSomething && hit.object)
        engine::sendMessage(*hit.object, msgs::ApplyDamage, DamagePack{Damage, Owner});
    if (blast) {
        blast->transform().setRotation(engine::Quaternion::lookRotation(forward));
        if (DamageBase* blastDamage = blast->getComponent<DamageBase>()) {
            blastDamage->TargetTag = TargetTag;
            // What the blast does in turn (a chain) is the shooter's too: its kills are scored.
            blastDamage->Owner = Owner;
        }
    }
    if (engine::LineRenderer* line = Trail.get()) {
        line->setPosition(0, origin);
        line->setPosition(1, AimPoint);
    }
    // With a scene pool the object is left alone here, as onEnable has already passed LifeTime to
    // SetDestroy.
    if (!WeaponSystem::Pool) engine().destroy(object(), LifeTime);
}

} // namespace OrdnexWeaponSystem
