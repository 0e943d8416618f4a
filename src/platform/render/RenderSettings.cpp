/*
 * Exposes the scene-wide look to the reflector by name, mixes the day and night sky, and creates a
 * scene's settings the first time they are asked for.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"

namespace engine {

void RenderSettings::reflect(Reflector& r) {
    r.field("ambientIntensity", ambientIntensity);
    r.field("ambientColor", ambientColor);
    r.field("fog", fog);
    r.field("fogColor", fogColor);
    r.field("fogStart", fogStart);
    r.field("fogEnd", fogEnd);
    r.field("skyTop", skyTop);
    r.field("skyHorizon", skyHorizon);
    r.field("skyBlend", skyBlend);
    r.field("nightSkyTop", nightSkyTop);
    r.field("nightSkyHorizon", nightSkyHorizon);
    r.field("cloudCover", cloudCover);
    r.field("cloudColor", cloudColor);
    r.field("cloudAltitude", cloudAltitude);
    r.field("cloudScale", cloudScale);
    r.field("wind", wind);
    r.field("sunGlow", sunGlow);
}

// With skyBlend at 0.25 the result is a quarter of the way from the night colour to the day
// colour.
Color RenderSettings::blendedSkyTop() const { return Color::lerp(nightSkyTop, skyTop, skyBlend); }
Color RenderSettings::blendedSkyHorizon() const { return Color::lerp(nightSkyHorizon, skyHorizon, skyBlend); }

RenderSettings& renderSettings(Scene& scene) { return scene.renderSettings(); }

// Defined here rather than in Scene.cpp so that the core does not depend on the renderer's types.
RenderSettings& Scene::renderSettings() {
    // Later calls return the same object, so references taken earlier stay valid while the scene
    // holds it.
    if (!renderSettings_) renderSettings_ = std::make_shared<RenderSettings>();
    return *renderSettings_;
}

} // namespace engine
