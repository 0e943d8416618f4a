/*
 * Holds what damage dealers share and settles what they may hurt or touch. DoDamageCheck() judges
 * by tag at the time of a hit, while IgnoreSelf() switches off collider pairs beforehand and reads
 * Owner, so Owner has to be set first.
 */
#include "weapons/DamageBase.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflector.h"
#include "weapons/FriendlyFire.h"

namespace OrdnexWeaponSystem {

void DamageBase::reflect(engine::Reflector& r) {
    r.field("Effect", Effect).help("Effect template spawned where it goes off");
    r.field("Owner", Owner).help("The aircraft that fired; the launcher sets it");
    r.field("Damage", Damage).help("Hit points a hit takes");
    r.field("TargetTag", TargetTag).help("Tags of what it may damage");
    r.field("IgnoreTag", IgnoreTag).help("Tags of what it never damages");
}

// TargetTag plays no part here; an object is refused on account of IgnoreTag.
bool DamageBase::DoDamageCheck(const engine::SceneObject& other) const { return mayDamage(other, IgnoreTag); }

void DamageBase::IgnoreSelf(engine::SceneObject* launcher) {
    engine::Collider* own = object().getComponent<engine::Collider>();
    // Without a collider on this object there is no pair to ignore.
    if (!own) return;
    engine::SceneObject* owner = Owner.get();
    ignoreOwnSide(*own, owner);
    // A launcher outside the firing aircraft (or with none named) keeps a pair of its own.
    if (launcher && (!owner || &launcher->transform().root() != &owner->transform().root()))
        if (engine::Collider* other = launcher->getComponent<engine::Collider>())
            engine::PhysicsWorld::of(engine()).ignoreCollision(*own, *other);
}

} // namespace OrdnexWeaponSystem
