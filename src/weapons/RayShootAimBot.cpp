/*
 * Turns the object's nose straight at the target in one step; without a target the rotation stays.
 */
#include "weapons/RayShootAimBot.h"

#include "platform/core/SceneObject.h"

namespace OrdnexWeaponSystem {

void RayShootAimBot::onEnable() { Aim(); }

void RayShootAimBot::Aim() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    const engine::Vector3 toTarget = (target->transform().position() - transform().position()).normalized();
    // A target on the same spot gives no direction to face.
    if (!(toTarget == engine::Vector3::zero()))
        transform().setRotation(engine::Quaternion::lookRotation(toTarget));
}

} // namespace OrdnexWeaponSystem
