#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace OrdnexWeaponSystem {

class CameraShaker;

// Where shake requests go: the scene's registered camera shaker, if any.
class CameraEffects {
public:
    static inline engine::Ref<CameraShaker> Shaker;

    // Starts a shake of `power` coming from `position`; dropped when no shaker is registered.
    static void Shake(const engine::Vector3& power, const engine::Vector3& position);
};

} // namespace OrdnexWeaponSystem
