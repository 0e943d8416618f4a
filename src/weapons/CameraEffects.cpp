/*
 * Stores a shake request in the registered CameraShaker, replacing any still decaying; the
 * shaker's own update plays it out.
 */
#include "weapons/CameraEffects.h"

#include "weapons/CameraShaker.h"

namespace OrdnexWeaponSystem {

void CameraEffects::Shake(const engine::Vector3& power, const engine::Vector3& position) {
    CameraShaker* shaker = Shaker.get();
    if (!shaker) return;
    shaker->PositionShaker = position;
    shaker->forcePower = -power;
}

} // namespace OrdnexWeaponSystem
