#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace OrdnexWeaponSystem {

// Moves its object about its rest position by the registered shaker's offset, scaled down linearly with
// the distance to the shake's origin (nothing at MaxDistance and beyond). With OnTopOfMotion the rest
// position is wherever other code (a following camera) put the object since the last frame: the offset
// added then is taken back before the new one is added.
class CameraEffectComponent : public engine::Component {
    VOLANTIS_COMPONENT(CameraEffectComponent)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    engine::Vector3 positionTmp; // rest position: local under a parent, else world
    float MaxDistance = 100.0f;
    float ShakeMult = 0.2f;
    bool OnTopOfMotion = false;
    engine::Vector3 offsetApplied; // OnTopOfMotion: the offset added last frame
};

} // namespace OrdnexWeaponSystem
