/*
 * Ties the scene-wide look to the reflector and to the scene that owns it. A scene makes its
 * settings on first request, the reflector reads or sets them field by field, and the render
 * system asks for the blended sky colours once a frame.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"

namespace engine {

// The quoted names are what the reflector knows the fields by; they are separate from the member
// names, so renaming a member leaves them unchanged.
void RenderSettings::reflect(Reflector& r) {
    r.field("ambientIntensity", ambientIntensity).help("Brightness of the ambient light");
    r.field("ambientColor", ambientColor).help("Colour of the ambient light");
    r.field("fog", fog).help("Distance fog on");
    r.field("fogColor", fogColor).help("Colour of the fog");
    r.field("fogStart", fogStart).help("Distance where the fog begins");
    r.field("fogEnd", fogEnd).help("Distance where the fog hides everything");
    r.field("skyTop", skyTop).help("Day sky colour overhead");
    r.field("skyHorizon", skyHorizon).help("Day sky colour at the horizon");
    r.field("skyBlend", skyBlend).help("0 night sky colours to 1 day colours");
    r.field("nightSkyTop", nightSkyTop).help("Night sky colour overhead");
    r.field("nightSkyHorizon", nightSkyHorizon).help("Night sky colour at the horizon");
    r.field("cloudCover", cloudCover).help("Cloud layer: 0 clear to 1 overcast");
    r.field("cloudColor", cloudColor).help("Colour of the clouds by day");
    r.field("cloudAltitude", cloudAltitude).help("Height of the cloud layer above the camera, world units");
    r.field("cloudScale", cloudScale).help("World units across one puff of the broadest noise");
    r.field("wind", wind).help("Drift of the clouds and the water's ripples, world units a second");
    r.field("sunGlow", sunGlow).help("Strength of the sun's disc and halo");
}

Color RenderSettings::blendedSkyTop() const { return Color::lerp(nightSkyTop, skyTop, skyBlend); }
Color RenderSettings::blendedSkyHorizon() const { return Color::lerp(nightSkyHorizon, skyHorizon, skyBlend); }

RenderSettings& renderSettings(Scene& scene) { return scene.renderSettings(); }

// Defined here rather than in Scene.cpp so that the core does not depend on the renderer's types.
RenderSettings& Scene::renderSettings() {
    // Later calls return the same object, so references stay good for as long as the scene keeps
    // it.
    if (!renderSettings_) renderSettings_ = std::make_shared<RenderSettings>();
    return *renderSettings_;
}

} // namespace engine
