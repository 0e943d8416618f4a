/*
 * Dims the light on its object a little each frame, and does nothing on an object without one.
 */
#include "weapons/FlashLight.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Light.h"

namespace OrdnexWeaponSystem {

void FlashLight::reflect(engine::Reflector& r) {
    r.field("LightMult", LightMult).help("Intensity the light loses a second");
}

void FlashLight::update() {
    // Scaled by the frame time, so the fade does not depend on the frame rate: at LightMult 2, an
    // intensity of 1 is used up in half a second.
    if (engine::Light* light = object().getComponent<engine::Light>())
        light->intensity -= LightMult * time().deltaTime();
}

} // namespace OrdnexWeaponSystem
