/*
 * Adds HPFill once per trigger entry to the DamageManager found through the entering collider's
 * object; objects without one are ignored, and staying inside gives nothing more.
 */
#include "enemies/HealActive.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "weapons/DamageManager.h"

namespace VolantisKit {

void HealActive::reflect(engine::Reflector& r) {
    r.field("HPFill", HPFill).help("Hit points given to whatever flies into the trigger, without a cap");
}

void HealActive::onTriggerEnter(engine::Collider& other) {
    if (auto* hp = other.object().getComponent<OrdnexWeaponSystem::DamageManager>()) hp->HP += HPFill;
}

} // namespace VolantisKit
