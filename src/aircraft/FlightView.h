#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace VolantisKit {

// The chase camera. It trails the player's aircraft with a spring-like follow whose stiffness is the
// player's camera-distance setting, can roll with the aircraft, and switches between its own camera and the
// cockpit cameras listed in Cameras.
class FlightView : public engine::Component {
    VOLANTIS_COMPONENT(FlightView)
public:
    void reflect(engine::Reflector& r) override;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Appends to Cameras (a camera listed twice is simply visited twice).
    void AddCamera(engine::SceneObject& cam);
    // Makes the next entry of Cameras the one that renders and listens.
    void SwitchCameras();
    // Takes the follow stiffness from the player's camera-distance setting.
    void UpdateCamDistance();

    bool RotateAlongTarget = true; // roll with the aircraft
    engine::Ref<engine::SceneObject> Target;
    std::vector<engine::Ref<engine::SceneObject>> Cameras;
    // How stiffly the camera closes on the aircraft; the boost lowers it so the aircraft pulls away.
    float FollowSpeedMult = 0.5f;
    float TurnSpeedMult = 5.0f; // how fast the viewing direction follows the aircraft's turns, per second
    int indexCamera = 0;
    // x: look-ahead along the aircraft's nose; y: height above the tail line; z: trailing distance.
    engine::Vector3 Offset{10.0f, 0.5f, 10.0f};
    engine::Vector3 positionTargetUp; // smoothed direction from the aircraft to the camera, not normalised

    static constexpr float DefaultCamDistance = 0.2f;
};

} // namespace VolantisKit
