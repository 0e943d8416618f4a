/*
 * Remembers the light's intensity in awake, puts it back in onEnable and lowers it in update; each
 * step is skipped when the object has no light.
 */
#include "weapons/KitFlashLight.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Light.h"

namespace VolantisKit {

void FlashLight::reflect(engine::Reflector& r) {
    r.field("LightMult", LightMult);
    r.field("lightIntenTmp", lightIntenTmp);
}

void FlashLight::awake() {
    if (engine::Light* light = object().getComponent<engine::Light>()) lightIntenTmp = light->intensity;
}

// Needs awake to have run first: lightIntenTmp is 0 until then.
void FlashLight::onEnable() {
    if (engine::Light* light = object().getComponent<engine::Light>()) light->intensity = lightIntenTmp;
}

void FlashLight::update() {
    if (engine::Light* light = object().getComponent<engine::Light>())
        light->intensity -= LightMult * time().deltaTime();
}

} // namespace VolantisKit
