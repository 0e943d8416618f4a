/*
 * Displaces an object by the offset of the shaker registered in CameraEffects. start() captures
 * the rest position, and update() writes rest plus offset instead of adding to the current
 * position, so offsets do not pile up and a faded shake leaves the object at rest.
 */
#include "weapons/CameraEffectComponent.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflector.h"
#include "weapons/CameraEffects.h"
#include "weapons/CameraShaker.h"

namespace OrdnexWeaponSystem {

void CameraEffectComponent::reflect(engine::Reflector& r) {
    r.field("positionTmp", positionTmp).help("Rest position: local under a parent, else world");
    r.field("MaxDistance", MaxDistance).help("Shakes from this far away or farther do nothing");
    r.field("ShakeMult", ShakeMult).help("Scales the shake");
}

void CameraEffectComponent::start() {
    engine::Transform& t = transform();
    // Has to be the same space update() writes in; the local position lets a child keep following
    // its parent.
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
        // With MaxDistance 100, a shake 25 away gives k = 75 / 100 = 0.75; from 100 on, the clamp
        // gives 0.
        k = engine::mathf::clamp(MaxDistance - distance, 0.0f, MaxDistance) / MaxDistance;
    }
    const engine::Vector3 offset = shaker->ShakeMagnitude * k * ShakeMult;
    if (t.parent())
        t.setLocalPosition(positionTmp + offset);
    else
        t.setPosition(positionTmp + offset);
}

} // namespace OrdnexWeaponSystem
