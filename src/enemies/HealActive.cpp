/*
 * Adds HPFill to the DamageManager on the entering collider's own object; parents are not
 * searched, and other objects pass unaffected.
 */
#include "enemies/HealActive.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "weapons/DamageManager.h"

namespace VolantisKit {

void HealActive::reflect(engine::Reflector& r) { r.field("HPFill", HPFill); }

void HealActive::onTriggerEnter(engine::Collider& other) {
    if (auto* hp = other.object().getComponent<OrdnexWeaponSystem::DamageManager>()) hp->HP += HPFill;
}

} // namespace VolantisKit
