#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Makes a camera mounted on the aircraft (a cockpit camera) bob with the aircraft's speed and lag behind its
// moves and turns.
class CameraSway : public engine::Component {
    VOLANTIS_COMPONENT(CameraSway)
public:
    void reflect(engine::Reflector& r) override;

    void awake() override;
    void fixedUpdate() override;

    float SwaySensitivity = 10.0f;
    float parentMagnitude = 0.0f; // bob frequency: 0.05 x the parent's speed
    // The camera's rest pose relative to its parent.
    engine::Vector3 positionTemp;
    engine::Quaternion rotationTemp;
    // The parent's motion since the previous step.
    engine::Vector3 parentPositionMagnitude;
    engine::Vector3 parentPositionTemp;
    engine::Vector3 parentRotationMagnitude; // Euler-angle differences, degrees
    engine::Quaternion parentRotationTemp;
};
