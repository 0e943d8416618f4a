#pragma once

#include "world/SceneLighting.h"

#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace engine {
class Scene;
}

// The lighting a scene is drawn with: the sun is a Light component (none: its value is only kept), the
// ambient intensity and the sky blend are the scene's render settings.
class RenderedLighting : public SceneLighting {
public:
    RenderedLighting(engine::Scene& scene, engine::Light* sun);

    float sunIntensity() const override;
    void setSunIntensity(float intensity) override;
    float ambientIntensity() const override;
    void setAmbientIntensity(float intensity) override;
    float skyBlend() const override;
    void setSkyBlend(float blend) override;

private:
    engine::Scene& scene_;
    engine::Ref<engine::Light> sun_;
    float heldSun_ = 1.0f;
};
