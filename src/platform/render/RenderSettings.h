#pragma once

#include "platform/math/Color.h"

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

    void reflect(Reflector& r);

    // The sky colours after blending night and day by skyBlend.
    Color blendedSkyTop() const;
    Color blendedSkyHorizon() const;
};

// The settings of a scene, made with defaults on first use; they live and die with the scene.
RenderSettings& renderSettings(Scene& scene);

} // namespace engine
