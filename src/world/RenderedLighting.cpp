/*
 * Sun, ambient and sky values are written straight into the light and the render settings and read
 * back from there, so a change made elsewhere is picked up by the next fade step.
 */
#include "world/RenderedLighting.h"

#include "platform/render/RenderSettings.h"

RenderedLighting::RenderedLighting(engine::Scene& scene, engine::Light* sun) : scene_(scene), sun_(sun) {
    if (sun) heldSun_ = sun->intensity;
}

float RenderedLighting::sunIntensity() const {
    const engine::Light* sun = sun_.get();
    return sun ? sun->intensity : heldSun_;
}

void RenderedLighting::setSunIntensity(float intensity) {
    // Kept even while the light exists, so that sunIntensity() goes on from the last value set
    // once the light is gone.
    heldSun_ = intensity;
    if (engine::Light* sun = sun_.get()) sun->intensity = intensity;
}

float RenderedLighting::ambientIntensity() const { return engine::renderSettings(scene_).ambientIntensity; }

void RenderedLighting::setAmbientIntensity(float intensity) {
    engine::renderSettings(scene_).ambientIntensity = intensity;
}

float RenderedLighting::skyBlend() const { return engine::renderSettings(scene_).skyBlend; }

void RenderedLighting::setSkyBlend(float blend) { engine::renderSettings(scene_).skyBlend = blend; }
