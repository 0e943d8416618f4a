#include "weapons/WeaponTypes.h"

#include "platform/reflect/TypeRegistry.h"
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

void registerWeaponTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<OrdnexWeaponSystem::DamageManager>();
    r.add<OrdnexWeaponSystem::WeaponController>();
    r.add<OrdnexWeaponSystem::WeaponLauncher>();
    r.add<OrdnexWeaponSystem::WeaponSystemManager>();
    r.add<OrdnexWeaponSystem::FinderPool>();
    r.add<OrdnexWeaponSystem::MoverBullet>();
    r.add<OrdnexWeaponSystem::MoverMissile>();
    r.add<OrdnexWeaponSystem::RayShoot>();
    r.add<OrdnexWeaponSystem::RayShootAimBot>();
    r.add<OrdnexWeaponSystem::FlashLight>();
    r.add<VolantisKit::FlashLight>();
}
