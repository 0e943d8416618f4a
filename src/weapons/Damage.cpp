/*
 * Carries a projectile from launch to detonation. onEnable() resets the launch state; after that a
 * contact, the swept path or the timer leads to Active(), which spawns the effect, deals area
 * damage if explosive, and gives the object back to its pool or destroys it. The detonated_ flag
 * is shared by these routes, so the first one to arrive ends the flight and the others do nothing
 * until the next enable.
 */
#include "weapons/Damage.h"

#include "platform/core/Engine.h"
#include "platform/core/Messages.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "weapons/DamagePack.h"
#include "weapons/ExplosionForce.h"
#include "weapons/WeaponMessages.h"
#include "weapons/WeaponSystem.h"
#include "weapons/WeaponTags.h"

#include <vector>

namespace OrdnexWeaponSystem {

namespace {

// Comparing roots tells whether two objects belong to the same hierarchy, whichever child part a
// collider sits on.
engine::SceneObject& rootOf(engine::SceneObject& o) { return o.transform().root().object(); }

} // namespace

void Damage::reflect(engine::Reflector& r) {
    DamageBase::reflect(r);
    r.field("Explosive", Explosive).help("Damages everything within DamageRadius instead of what it hits");
    r.field("DamageRadius", DamageRadius).help("Reach of explosive damage");
    r.field("RayChecker", RayChecker).help("Also hits what it passed through since the last step (a ray)");
    r.field("ExplosionRadius", ExplosionRadius).help("Reach of the push on bodies");
    r.field("ExplosionForce", ExplosionForce).help("Strength of the push on bodies");
    r.field("HitedActive", HitedActive).help("Detonates on a hit; off, only after TimeActive");
    r.field("TimeActive", TimeActive).help("Seconds after launch it detonates by itself; 0 for never");
    r.field("timetemp", timetemp).help("When it was launched, seconds");
    r.field("objPool", objPool).help("Its pool; found on the object");
    r.field("prevpos", prevpos).help("Its position at the last step");
    r.method(msgs::Active, &Damage::Active);
}

// Stays null on an object without an ObjectPool; Active() then destroys the object instead of
// handing it back.
void Damage::awake() { objPool = object().getComponent<ObjectPool>(); }

void Damage::onEnable() {
    // Starts the path just behind the launch point, so the first sweep also covers what is right
    // at the muzzle. A pooled round needs this on each enable, or its sweep would begin where the
    // previous flight ended.
    prevpos = transform().position() - transform().forward();
    timetemp = static_cast<float>(time().time());
    detonated_ = false;
}

void Damage::start() {
    // Adds onto the current Damage value, so calling it from onEnable() would stack the bonuses
    // with each reuse of a pooled round.
    addBonuses();
    // For an owner with a collider on its own object, TimeActive counts from here and not from the
    // enable.
    if (engine::SceneObject* owner = Owner.get())
        if (owner->getComponent<engine::Collider>()) timetemp = static_cast<float>(time().time());
}

// The class name hides the inherited Damage field inside this class, hence DamageBase::Damage below.
void Damage::addBonuses() {
    namespace keys = profile::keys;
    const engine::PrefStore& s = profile::store(engine());
    const int control = profile::get(s, keys::Control);
    const int common = profile::sum(s, {keys::Lattack, keys::attack11, keys::qAttackBoost});
    const int attack = profile::get(s, keys::kAttack);
    using profile::plus, profile::times;
    // Control and attack weigh more on a rocket. With Damage 20, control 2, common 10 and attack
    // 3, a bullet ends at 20 + 2 + 10 + 3 = 35 and a rocket at 20 + 6 + 10 + 6 = 42. Objects with
    // neither tag keep their Damage.
    if (object().compareTag(tags::PlayerBullet))
        DamageBase::Damage = plus(DamageBase::Damage, plus(control, plus(common, attack)));
    else if (object().compareTag(tags::PlayerRocket))
        DamageBase::Damage =
            plus(DamageBase::Damage, plus(times(3, control), plus(common, times(2, attack))));
}

// Keeps a round that is waiting in its pool from sweeping, timing out or reacting to contacts.
bool Damage::pooledAndIdle() const {
    // Only a registered pool hands pooled objects out; without one they are plain copies and always live.
    return ObjectPool::IdleInPool(objPool.get());
}

void Damage::fixedUpdate() {
    if (pooledAndIdle() || detonated_) return;
    const engine::Vector3 position = transform().position();
    const engine::Vector3 path = position - prevpos;
    // Serves as both the ray length and the divisor that makes the direction a unit vector, hence
    // the small minimum below: a round at rest has no direction to sweep.
    const float moved = path.length();
    // The path since the last step is swept, so a fast round cannot step over a thin target between two
    // contact checks.
    if (RayChecker && HitedActive && moved > 1e-4f) sweep(prevpos, path / moved, moved);
    // Updated after the sweep and also when none was made, so consecutive paths join without a gap
    // or an overlap.
    prevpos = position;
}

void Damage::sweep(const engine::Vector3& from, const engine::Vector3& direction, float length) {
    engine::SceneObject& ownRoot = rootOf(object());
    // With no owner this is null, which equals no root, so just the round's own hierarchy is
    // excluded.
    engine::SceneObject* ownerRoot = Owner ? &rootOf(*Owner) : nullptr;
    // What a contact would pass by (its own side, other rounds) the sweep passes by too.
    auto mayHit = [&](const engine::Collider& c) {
        engine::SceneObject& hitRoot = rootOf(c.object());
        if (&hitRoot == &ownRoot || &hitRoot == ownerRoot) return false;
        return mayHitObject(hitObject(c));
    };
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::of(engine()).raycastFirst(from, direction, length, hit, mayHit)) return;
    engine::SceneObject& other = hitObject(*hit.collider);
    // Must come before hitTarget(): Active() takes the place of the effect and the centre of the
    // blast from the transform, which is still at the end of the step, possibly beyond the target.
    transform().setPosition(hit.point);
    hitTarget(other);
}

// A collider on a child part resolves to the object carrying the rigid body, so the damage message
// goes there and not to the part.
engine::SceneObject& Damage::hitObject(const engine::Collider& c) {
    engine::RigidBody* body = c.attachedRigidBody();
    return body ? body->object() : c.object();
}

bool Damage::mayHitObject(const engine::SceneObject& other) const {
    // Applies the same two tests as onCollisionEnter(), so ray and contact agree on what can be
    // hit. The tag comparison lets rounds with the same tag pass each other.
    return DoDamageCheck(other) && other.tag() != object().tag();
}

void Damage::hitTarget(engine::SceneObject& other) {
    if (detonated_) return;
    // An explosive round sends nothing here, because areaDamage() deals its damage and the struck
    // target could otherwise be hurt twice.
    if (!Explosive) engine::sendMessage(other, msgs::ApplyDamage, DamagePack{DamageBase::Damage, Owner});
    Active();
}

void Damage::update() {
    if (pooledAndIdle() || detonated_) return;
    // A round launched at 12.0 s with TimeActive 3 goes off in the first update at or after 15.0
    // s. With HitedActive on, a TimeActive of 0 switches the timer off.
    if ((!HitedActive || TimeActive > 0.0f) && time().time() >= static_cast<double>(timetemp) + TimeActive)
        Active();
}

void Damage::onCollisionEnter(const engine::Collision& collision) {
    if (pooledAndIdle() || !HitedActive || detonated_) return;
    // Same choice as hitObject(): the body's object if there is a body, else the object touched.
    engine::SceneObject* other = collision.rigidBody ? &collision.rigidBody->object() : collision.object;
    if (!other || !DoDamageCheck(*other) || other->tag() == object().tag()) return;
    hitTarget(*other);
}

void Damage::Active() {
    // One projectile detonates once, however many contacts or timers reach it in the same frame.
    if (detonated_) return;
    // Set before the effect and the damage, so a call that comes back here as a result of either
    // returns at once.
    detonated_ = true;
    const engine::Transform& t = transform();
    if (engine::SceneObject* effect = Effect.get())
        WeaponSystem::Spawn(engine(), *effect, t.position(), t.rotation(), EffectLifeTime);
    if (Explosive) areaDamage();
    // Comes last, since the steps above still need the round's transform and settings.
    if (ObjectPool* pool = objPool.get())
        pool->OnDestroyed();
    else
        engine().destroy(object());
}

void Damage::areaDamage() {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine());
    const engine::Vector3 centre = transform().position();
    // The push has its own radius and runs before the damage, so bodies that this blast is about
    // to kill are still there to be pushed.
    pushBodiesAround(engine(), centre, ExplosionRadius, ExplosionForce);

    // Held as references: a hit may kill and remove objects while the list is walked.
    std::vector<engine::Ref<engine::Collider>> inRange;
    for (engine::Collider* c : physics.overlapSphere(centre, DamageRadius)) inRange.emplace_back(c);
    for (const auto& ref : inRange) {
        engine::Collider* c = ref.get();
        if (!c) continue;
        engine::SceneObject& victim = c->object();
        // Excludes the owner's own object by identity, whatever its tag; other objects are spared
        // through IgnoreTag.
        if (!DoDamageCheck(victim) || (Owner && Owner.get() == &victim)) continue;
        // There is no falloff: a victim at the edge of DamageRadius takes as much as one at the
        // centre.
        engine::sendMessage(victim, msgs::ApplyDamage, DamagePack{DamageBase::Damage, Owner});
    }
}

} // namespace OrdnexWeaponSystem
