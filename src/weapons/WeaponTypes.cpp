#include "weapons/WeaponTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "weapons/DamageManager.h"
#include "weapons/WeaponController.h"

void registerWeaponTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<OrdnexWeaponSystem::DamageManager>();
    r.add<OrdnexWeaponSystem::WeaponController>();
}
