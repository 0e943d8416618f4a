#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace OrdnexWeaponSystem {

// The scene's shake source, on the camera rig: a decaying oscillation that CameraEffectComponents apply to
// their objects, weaker the farther they are from where the shake came from.
class CameraShaker : public engine::Component {
    VOLANTIS_COMPONENT(CameraShaker)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    engine::Vector3 PositionShaker; // where the last shake came from
    engine::Vector3 ShakeMagnitude; // current offset
    engine::Vector3 forcePower;     // decaying strength
};

} // namespace OrdnexWeaponSystem
