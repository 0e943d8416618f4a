/*
 * Hands each weapon component type to the engine's shared type registry, one add call per type, in
 * a single function with no state of its own. Each class is passed as a template argument, hence
 * the include for every one. The list is written out by hand, so a new component of this kit needs
 * both its include and its own line here.
 */
#include "weapons/WeaponTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "weapons/AmmoCounter.h"
#include "weapons/DamageManager.h"
#include "weapons/FinderPool.h"
#include "weapons/FlashLight.h"
#include "weapons/KitFlashLight.h"
#include "weapons/MoverBullet.h"
#include "weapons/MoverMissile.h"
#include "weapons/RayShoot.h"
#include "weapons/RayShootAimBot.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponSystemManager.h"
// Damage dealers, explosions, the pool and camera shake.
#include "weapons/CameraEffectComponent.h"
#include "weapons/CameraShaker.h"
#include "weapons/ChainDamage.h"
#include "weapons/Damage.h"
#include "weapons/Explosion.h"
#include "weapons/ExplosionObject.h"
#include "weapons/ObjectPool.h"
#include "weapons/ObjectPoolManager.h"

void registerWeaponTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<OrdnexWeaponSystem::DamageManager>();
    r.add<OrdnexWeaponSystem::WeaponController>();
    r.add<OrdnexWeaponSystem::WeaponLauncher>();
    r.add<OrdnexWeaponSystem::AmmoCounter>();
    r.add<OrdnexWeaponSystem::WeaponSystemManager>();
    r.add<OrdnexWeaponSystem::FinderPool>();
    r.add<OrdnexWeaponSystem::MoverBullet>();
    r.add<OrdnexWeaponSystem::MoverMissile>();
    r.add<OrdnexWeaponSystem::RayShoot>();
    r.add<OrdnexWeaponSystem::RayShootAimBot>();
    r.add<OrdnexWeaponSystem::FlashLight>();
    // A second class called FlashLight, from another namespace than the one above; the qualifiers
    // keep the two apart, so neither line is a duplicate.
    r.add<VolantisKit::FlashLight>();
    // Damage dealers, explosions, the pool and camera shake.
    r.add<OrdnexWeaponSystem::Damage>();
    r.add<OrdnexWeaponSystem::ChainDamage>();
    r.add<OrdnexWeaponSystem::Explosion>();
    r.add<OrdnexWeaponSystem::ExplosionObject>();
    r.add<OrdnexWeaponSystem::ObjectPool>();
    r.add<OrdnexWeaponSystem::ObjectPoolManager>();
    r.add<OrdnexWeaponSystem::CameraShaker>();
    r.add<OrdnexWeaponSystem::CameraEffectComponent>();
}
