#pragma once

#include "platform/core/Component.h"

namespace VolantisKit {

// Fades its object's light every frame and gives it back its first intensity whenever the object is
// enabled again, so a pooled flash lights up on every reuse.
class FlashLight : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(FlashLight, "VolantisKit.FlashLight")
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    float LightMult = 2.0f; // intensity lost per second
    float lightIntenTmp = 0.0f;
};

} // namespace VolantisKit
