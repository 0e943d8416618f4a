#pragma once

#include "aircraft/TouchScreenVal.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Toggle.h"
#include "stage/PlayerControls.h"

#include <set>
#include <string>

namespace VolantisKit {

class FlightSystem;
class FlightView;

// Turns the phone's input into flight commands every frame. The left half of the screen is a drag stick
// with a throttle strip along its bottom edge, the right half fires; tilting the phone can replace the
// stick. The simple scheme lets the flight model hold the aircraft level, the full scheme does not.
//
// Also holds the in-flight settings toggles and stores the player's choices in the profile.
class PlayerController : public engine::Component, public PlayerControls {
    VOLANTIS_COMPONENT(PlayerController)
public:
    void reflect(engine::Reflector& r) override;

    void awake() override;
    void start() override;
    void update() override;

    // Settings panel handlers: each applies its toggle and stores the choice.
    void Gyroscope();
    // The HUD weapon buttons allow or stop firing from the fire area.
    void SetFireActive(bool on) { FireActive = on; }
    // The in-game menu switches the player's input off and on (a message: the menu sits below the aircraft).
    void SetControlsActive(bool on) { Active = on; }
    void setControlsActive(bool on) override { Active = on; }
    int hitPoints() const override;
    int rocketAmmo() const override;
    int ultimateAmmo() const override;
    void RotateCam();
    void SecondControl();
    // Opens the settings panel and pauses, or closes it and resumes.
    void SettingsActive();
    void RadarActivate();
    // Applies the stored tilt and camera-rotation choices.
    void SaveControl();

    engine::Ref<FlightSystem> flight;
    engine::Ref<FlightView> View;
    bool Active = true; // cleared by the in-game menu while paused or dead
    bool SimpleControl = false;
    bool Acceleration = false; // tilt steering instead of the drag stick
    float AccelerationSensitivity = 5.0f;
    TouchScreenVal controllerTouch; // drag stick
    TouchScreenVal fireTouch;
    TouchScreenVal switchTouch; // weapons are switched with the HUD buttons; the area is only tested
    TouchScreenVal sliceTouch;  // throttle strip
    std::string skin;
    bool ShowHowto = false;
    bool FireActive = false; // held by the HUD weapon buttons
    engine::Ref<engine::SceneObject> Radar;
    engine::Ref<engine::Toggle> Gyro;
    engine::Ref<engine::Toggle> SecondC; // on: full controls
    engine::Ref<engine::Toggle> RotateCamera;
    engine::Ref<engine::Toggle> RadarOption;
    engine::Ref<engine::SceneObject> Settings;

private:
    // A finger that landed on a widget (a bonus card, a button) or while the game stood still never fires,
    // however long it stays down after.
    bool notForFiring(const engine::Touch& t);
    void mobileControl();
    void fire();
    void setRotateAlongTarget(bool on);
    void showRadar(bool on);

    std::set<int> fingersNotFiring_;
};

} // namespace VolantisKit
