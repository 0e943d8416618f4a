#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <array>

namespace engine {

enum class LightType { Directional, Point };
constexpr std::array<const char*, 2> enumNames(LightType) { return {"Directional", "Point"}; }

// A light the renderer reads every frame. A directional light shines along its object's forward.
class Light : public Component {
    VOLANTIS_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f; // point lights

    void reflect(Reflector& r) override;
};

} // namespace engine
