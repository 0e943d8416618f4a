#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace OrdnexWeaponSystem {

// A blast without damage: shakes the camera, plays a sound and pushes the bodies around, each time its
// object is enabled.
class Explosion : public engine::Component {
    VOLANTIS_COMPONENT(Explosion)
public:
    void reflect(engine::Reflector& r) override;
    void onEnable() override;

    int Force = 0;
    int Radius = 0;
    std::vector<std::string> Sounds; // clip names; one is drawn per blast
    engine::Vector3 ShakeForce{0.0f, 5.0f, 0.0f};
};

} // namespace OrdnexWeaponSystem
