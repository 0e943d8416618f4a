#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// Moves its object round a closed circuit: a horizontal ellipse about Center with a gentle rise and fall.
// Scenery animation, and the moving goal that the sandbox's autopilot aircraft chase.
class CircuitMover : public engine::Component {
    VOLANTIS_COMPONENT(CircuitMover)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    // Position on the circuit at an angle (degrees).
    engine::Vector3 pointAt(float degrees) const;

    engine::Vector3 Center;
    float RadiusX = 400.0f;
    float RadiusZ = 250.0f;
    float Rise = 40.0f; // height swing above and below Center
    float DegreesPerSecond = 12.0f;
    float Angle = 0.0f; // where on the circuit it is now
    bool FaceAlong = false; // turn the object to face the way it goes (a flock, a boat)
};
