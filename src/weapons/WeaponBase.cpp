/*
 * Exposes the settings shared by launchers and projectiles to reflection and answers the damage
 * question from IgnoreTag alone.
 */
#include "weapons/WeaponBase.h"

#include "platform/reflect/Reflector.h"
#include "weapons/FriendlyFire.h"
#include "weapons/ObjectPool.h"

#include <algorithm>

namespace OrdnexWeaponSystem {

// Derived classes with their own reflect have to call this one as well, as WeaponLauncher does, or
// these fields go missing from their reflected data.
void WeaponBase::reflect(engine::Reflector& r) {
    r.field("Owner", Owner).help("The aircraft that fired (for a launcher, its own aircraft)");
    r.field("Target", Target).help("What it homes on or aims at");
    r.field("objectPool", objectPool).help("Its own pool; found on the object");
    r.field("TargetTag", TargetTag).help("Tags of what it aims at and damages");
    r.field("IgnoreTag", IgnoreTag).help("Tags of what it passes through and never damages");
    r.field("RigidbodyProjectile", RigidbodyProjectile)
        .help("Launched by force with the owner's velocity; the mover only steers");
    r.field("TorqueSpeedAxis", TorqueSpeedAxis)
        .help("Barrel spin given by a shot, degrees a second about each axis");
    r.field("TorqueObject", TorqueObject).help("The barrel spun");
}

// TargetTag plays no part here: an object whose tag is in neither list passes the check.
bool WeaponBase::DoDamageCheck(const engine::SceneObject& object) const {
    return mayDamage(object, IgnoreTag);
}

} // namespace OrdnexWeaponSystem
