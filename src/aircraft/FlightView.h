#pragma once

#include "platform/core/Component.h"

namespace VolantisKit {

// The chase camera that follows the player's aircraft.
class FlightView : public engine::Component {
    VOLANTIS_COMPONENT(FlightView)
public:
    void reflect(engine::Reflector& r) override;

    // Takes the follow stiffness from the player's camera-distance setting.
    void UpdateCamDistance();

    // How stiffly the camera closes on the aircraft; the boost lowers it so the aircraft pulls away.
    float FollowSpeedMult = 0.5f;
};

} // namespace VolantisKit
