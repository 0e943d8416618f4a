#include "weapons/CameraEffectComponent.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflector.h"
#include "weapons/CameraEffects.h"
#include "weapons/CameraShaker.h"

namespace OrdnexWeaponSystem {

void CameraEffectComponent::reflect(engine::Reflector& r) {
    r.field("positionTmp", positionTmp);
    r.field("MaxDistance", MaxDistance);
    r.field("ShakeMult", ShakeMult);
    r.field("OnTopOfMotion", OnTopOfMotion);
    r.state("offsetApplied", offsetApplied);
}

void CameraEffectComponent::start() {
    engine::Transform& t = transform();
    positionTmp = t.parent() ? t.localPosition() : t.position();
}

void CameraEffectComponent::update() {
    const CameraShaker* shaker = CameraEffects::Shaker.get();
    if (!shaker) return;
    engine::Transform& t = transform();
    // A zero reach would divide by zero; it shakes nothing instead.
    float k = 0.0f;
    if (MaxDistance > 0.0f) {
        const float distance = engine::Vector3::distance(t.position(), shaker->PositionShaker);
        k = engine::mathf::clamp(MaxDistance - distance, 0.0f, MaxDistance) / MaxDistance;
    }
    const engine::Vector3 offset = shaker->ShakeMagnitude * k * ShakeMult;
    if (OnTopOfMotion) {
        t.setPosition(t.position() - offsetApplied + offset);
        offsetApplied = offset;
        return;
    }
    if (t.parent())
        t.setLocalPosition(positionTmp + offset);
    else
        t.setPosition(positionTmp + offset);
}

} // namespace OrdnexWeaponSystem
