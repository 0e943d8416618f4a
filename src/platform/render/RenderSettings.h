#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

class Reflector;
class Scene;

// Scene-wide look: ambient light, distance fog and the sky gradient. Scene files set it in a top-level
// "render" block.
struct RenderSettings {
    static constexpr const char* RecordName = "RenderSettings";

    float ambientIntensity = 1.0f;
    Color ambientColor{0.5f, 0.55f, 0.6f, 1.0f};
    bool fog = true;
    Color fogColor{0.62f, 0.72f, 0.82f, 1.0f};
    float fogStart = 300.0f;
    float fogEnd = 3000.0f;
    Color skyTop{0.22f, 0.42f, 0.78f, 1.0f};
    Color skyHorizon{0.68f, 0.8f, 0.92f, 1.0f};
    float skyBlend = 1.0f; // 0 night sky colours .. 1 day colours
    Color nightSkyTop{0.01f, 0.02f, 0.06f, 1.0f};
    Color nightSkyHorizon{0.08f, 0.1f, 0.18f, 1.0f};
    // A layer of cloud painted on the sky: cover 0 is a clear sky, 1 an overcast one. The layer drifts with
    // the wind and slides past as the camera moves, as a ceiling at cloudAltitude would.
    float cloudCover = 0.0f;
    Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
    float cloudAltitude = 1500.0f; // world units above the camera
    float cloudScale = 900.0f;     // world units across one puff of the broadest noise
    Vector2 wind{8.0f, 3.0f};      // drift of the clouds and the water's ripples, world units per second
    float sunGlow = 0.5f;          // strength of the bright disc and halo around the sun

    void reflect(Reflector& r);

    // The sky colours after blending night and day by skyBlend.
    Color blendedSkyTop() const;
    Color blendedSkyHorizon() const;
};

// The settings of a scene, made with defaults on first use; they live and die with the scene.
RenderSettings& renderSettings(Scene& scene);

} // namespace engine
