/*
 * Exposes the settings shared by launchers and projectile movers to reflection, and answers
 * whether an object may be damaged.
 */
#include "weapons/WeaponBase.h"

#include "platform/reflect/Reflector.h"
#include "weapons/FriendlyFire.h"
#include "weapons/ObjectPool.h"

#include <algorithm>

namespace OrdnexWeaponSystem {

// WeaponLauncher::reflect calls this first, so these fields come before its own.
void WeaponBase::reflect(engine::Reflector& r) {
    r.field("Owner", Owner);
    r.field("Target", Target);
    r.field("objectPool", objectPool);
    r.field("TargetTag", TargetTag);
    r.field("IgnoreTag", IgnoreTag);
    r.field("RigidbodyProjectile", RigidbodyProjectile);
    r.field("TorqueSpeedAxis", TorqueSpeedAxis);
    r.field("TorqueObject", TorqueObject);
}

bool WeaponBase::DoDamageCheck(const engine::SceneObject& object) const {
    return mayDamage(object, IgnoreTag);
}

} // namespace OrdnexWeaponSystem
