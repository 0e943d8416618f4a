/*
 * Fades a light and makes the fade repeatable: awake() stores the intensity, update() wears it
 * down and onEnable() puts the stored value back.
 */
#include "weapons/KitFlashLight.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Light.h"

namespace VolantisKit {

void FlashLight::reflect(engine::Reflector& r) {
    r.field("LightMult", LightMult).help("Intensity the light loses a second");
    r.field("lightIntenTmp", lightIntenTmp).help("The light's intensity at the start, restored on reuse");
}

// Must run before the first onEnable(), which would otherwise set the light to the initial 0 of
// lightIntenTmp.
void FlashLight::awake() {
    if (engine::Light* light = object().getComponent<engine::Light>()) lightIntenTmp = light->intensity;
}

void FlashLight::onEnable() {
    if (engine::Light* light = object().getComponent<engine::Light>()) light->intensity = lightIntenTmp;
}

// The light is looked up each frame, so one added or removed later is handled too.
void FlashLight::update() {
    if (engine::Light* light = object().getComponent<engine::Light>())
        light->intensity -= LightMult * time().deltaTime();
}

} // namespace VolantisKit
