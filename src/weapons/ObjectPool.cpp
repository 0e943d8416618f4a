/*
 * Carries one object through repeated uses. OnSpawn() places it, restores what the last use wore
 * down and activates it; Destroying() hides and deactivates it and reports it to its manager,
 * which may spawn it again. OnDestroyed(), also reached through the life timer, ends the cycle by
 * destroying the object. Active tells the two states apart, and other components read it through
 * IdleInPool() to stay quiet while waiting.
 */
#include "weapons/ObjectPool.h"

#include "weapons/ObjectPoolManager.h"

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/DamageManager.h"
#include "weapons/WeaponMessages.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void ObjectPool::reflect(engine::Reflector& r) {
    r.field("Active", Active).help("In use (not waiting in the pool)");
    r.field("Template", Template).help("The template it was made from");
    r.field("LifeTime", LifeTime).help("Seconds it is in use after a spawn; 0 or less for no limit");
    r.field("positionTemp", positionTemp).help("Position kept for its next use");
    r.field("rotationTemp", rotationTemp).help("Rotation kept for its next use");
    r.field("scaleTemp", scaleTemp).help("Scale kept for its next use");
    r.field("rigidBody", rigidBody).help("Its body, stopped on reuse");
    r.field("lineRenderer", lineRenderer).help("Its line, cleared on reuse");
    r.field("trailRenderers", trailRenderers).help("Its trails, cleared on reuse");
    r.field("trailTemp", trailTemp).help("Each trail's time as made");
    r.method(msgs::OnDestroyed, &ObjectPool::OnDestroyed);
    r.method(msgs::Destroying, &ObjectPool::Destroying);
    r.method(msgs::SetDestroy, &ObjectPool::SetDestroy);
}

// Trail times are read here because Destroying() later sets them to 0. Both trail lists are filled
// together, so an index means the same trail in each.
void ObjectPool::awake() {
    recordPlacement();
    rigidBody = object().getComponent<engine::RigidBody>();
    lineRenderer = object().getComponent<engine::LineRenderer>();
    std::vector<engine::TrailRenderer*> trails;
    object().getComponentsInChildren(trails, true);
    trailRenderers.clear();
    trailTemp.clear();
    for (engine::TrailRenderer* t : trails) {
        trailRenderers.emplace_back(t);
        trailTemp.push_back(t->time);
    }
}

void ObjectPool::onEnable() {
    // A second timer beside the one a spawn starts; whichever ends first removes the object.
    if (LifeTime > 0.0f) SetDestroy(LifeTime);
}

void ObjectPool::OnSpawn(const engine::Vector3& position, const engine::Vector3& scale,
                         const engine::Quaternion& rotation, engine::SceneObject* templ, float lifeTime) {
    // Exactly -1 means no change. Any other value is stored for later uses too, and 0 turns off
    // the timer started below.
    if (lifeTime != -1.0f) LifeTime = lifeTime;
    setRendered(true);
    Template = templ;
    engine::Transform& t = transform();
    t.setPositionAndRotation(position, rotation);
    t.setLocalScale(scale);
    // Recorded after the move, so that Destroying() puts the object back where this use began.
    recordPlacement();
    // Needs the new position, since it gathers the line's points there.
    resetMotion();
    restoreHitPoints(templ);
    // Comes after the move: the trails still have length 0 from the return, so the jump to the new
    // place leaves no streak.
    for (std::size_t i = 0; i < trailRenderers.size() && i < trailTemp.size(); ++i)
        if (engine::TrailRenderer* trail = trailRenderers[i].get()) trail->time = trailTemp[i];
    // Set before activation, so that components woken by it already find the object in use.
    Active = true;
    object().setActive(true);
    // Played once the object is active: an effect on an inactive object does not start.
    if (auto* particles = object().getComponent<engine::ParticleEffect>()) particles->play();
    // Must follow the activation, as SetDestroy() starts nothing on an inactive object.
    if (LifeTime > 0.0f) SetDestroy(LifeTime);
}

void ObjectPool::restoreHitPoints(const engine::SceneObject* templ) {
    // A reused target comes back with the template's hit points, not with those it died with (0 or less
    // would die to the first hit, or never again).
    DamageManager* hp = object().getComponent<DamageManager>();
    const DamageManager* fresh = templ ? templ->getComponent<DamageManager>() : nullptr;
    // Both sides need a DamageManager; without a template or on an object that takes no damage,
    // nothing is changed.
    if (!hp || !fresh) return;
    hp->HP = fresh->HP;
    // Forgets the last hit of the previous use, so it is not carried into the new one.
    hp->LatestHit = nullptr;
}

// The manager is not told. Its reference to the object turns empty, and it drops such entries when
// it comes across them.
void ObjectPool::OnDestroyed() { engine().destroy(object()); }

void ObjectPool::Destroying() {
    // Noted before Active is cleared below. A second call on an object already returned finds
    // false and does not report it again, which would list it twice.
    const bool wasInUse = Active;
    setRendered(false);
    engine::Transform& t = transform();
    t.setLocalScale(scaleTemp);
    t.setPositionAndRotation(positionTemp, rotationTemp);
    // After the move back, so the line's points end up at the resting place and not where the
    // object was last used.
    resetMotion();
    if (auto* particles = object().getComponent<engine::ParticleEffect>()) particles->stop();
    for (const auto& ref : trailRenderers)
        if (engine::TrailRenderer* trail = ref.get()) {
            // Clearing removes what is drawn, and the zero time keeps the next move from drawing
            // more; OnSpawn() gives the time back from trailTemp.
            trail->time = 0.0f;
            trail->clear();
        }
    object().setActive(false);
    Active = false;
    // Reported last, when the object is fully reset and no longer Active, since the manager passes
    // over entries that are.
    if (ObjectPoolManager* manager = Manager.get(); manager && wasInUse) manager->Returned(*this);
}

void ObjectPool::Destroying(float t) { SetDestroy(t); }

// Adds a timer and leaves earlier ones running, so a later call can shorten a life but not prolong
// it: after 2 s and then 5 s, the object still goes after 2.
void ObjectPool::SetDestroy(float t) {
    // Routines need a running component; an inactive object keeps no timers.
    if (isActiveAndEnabled()) startRoutine(lifeTimer(t));
}

void ObjectPool::recordPlacement() {
    const engine::Transform& t = transform();
    positionTemp = t.position();
    rotationTemp = t.rotation();
    scaleTemp = t.localScale();
}

// Stops the body and folds the line to a single point at the current position, so call it after
// the object has been moved.
void ObjectPool::resetMotion() {
    if (engine::RigidBody* body = rigidBody.get()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    if (engine::LineRenderer* line = lineRenderer.get()) {
        const engine::Vector3 p = transform().position();
        line->setPosition(0, p);
        line->setPosition(1, p);
    }
}

void ObjectPool::setRendered(bool visible) {
    if (auto* renderer = object().getComponent<engine::MeshRenderer>()) renderer->visible = visible;
}

// Ends through the virtual OnDestroyed(), so a derived class can change what happens when the time
// is up.
engine::Routine ObjectPool::lifeTimer(float seconds) {
    co_await engine::WaitSeconds{seconds};
    OnDestroyed();
}

// An object without an ObjectPool counts as live, so callers may pass null.
bool ObjectPool::IdleInPool(const ObjectPool* pool) { return pool && !pool->Active && WeaponSystem::Pool; }

} // namespace OrdnexWeaponSystem
