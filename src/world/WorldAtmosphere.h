#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderSettings.h"

// Gives the scene its world's sky, fog, ambient light and clouds when it wakes: a world template carries
// the look that a scene file would otherwise set in its "render" block. It sits on the world's root, which
// wakes before the sun's DayNightController below it, so the cycle starts from these values.
class WorldAtmosphere : public engine::Component {
    VOLANTIS_COMPONENT(WorldAtmosphere)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;

    engine::RenderSettings Render;
};
