/*
 * Turns touches or device tilt into steering, throttle and fire calls on the aircraft, and carries
 * the in-flight settings between the profile store, the toggles and the objects they affect. start
 * builds the touch zones and loads the settings; after that each frame passes input on while
 * Active is set and an aircraft is present. The toggle handlers work the other way, applying the
 * new value and writing it to the store. The ammo and hit point getters read the aircraft and its
 * launchers, giving 0 when these are absent.
 */
#include "aircraft/PlayerController.h"

#include "aircraft/AircraftMessages.h"
#include "aircraft/AircraftObjects.h"
#include "aircraft/FlightSystem.h"
#include "aircraft/FlightView.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/VolantisGame.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponMessages.h"

namespace VolantisKit {

using engine::Rect;
using engine::Vector2;
namespace keys = profile::keys;

void PlayerController::reflect(engine::Reflector& r) {
    r.field("flight", flight).help("The aircraft flown; found on the object");
    r.field("View", View).help("The flight camera; the scene's first when empty");
    r.field("Active", Active).help("Take the player's input (off while paused or dead)");
    r.field("SimpleControl", SimpleControl)
        .help("The simple control scheme: the flight model keeps the aircraft level");
    r.field("Acceleration", Acceleration).help("Steer by tilting the device instead of the drag stick");
    r.field("AccelerationSensitivity", AccelerationSensitivity).help("Steering per unit of tilt");
    r.field("skin", skin).help("Not used");
    r.field("ShowHowto", ShowHowto).help("Not used");
    r.field("FireActive", FireActive)
        .help("Firing from the fire area is allowed (the HUD weapon buttons hold it)");
    r.field("Radar", Radar).help("The radar, shown or hidden by the radar setting");
    r.field("Gyro", Gyro).help("Setting: tilt steering");
    r.field("SecondC", SecondC).help("Setting: full controls (on) or simple (off)");
    r.field("RotateCamera", RotateCamera).help("Setting: the camera rolls with the aircraft");
    r.field("RadarOption", RadarOption).help("Setting: show the radar");
    r.field("Settings", Settings).help("The in-flight settings panel");

    r.method(msgs::Gyroscope, &PlayerController::Gyroscope);
    r.method(msgs::SetFireActive, &PlayerController::SetFireActive);
    r.method(msgs::SetControlsActive, &PlayerController::SetControlsActive);
    r.method(msgs::RotateCam, &PlayerController::RotateCam);
    r.method(msgs::SecondControl, &PlayerController::SecondControl);
    r.method(msgs::SettingsActive, &PlayerController::SettingsActive);
    r.method(msgs::RadarActivate, &PlayerController::RadarActivate);
    r.method(msgs::SaveControl, &PlayerController::SaveControl);
}

// Publishes this instance through a static pointer, so the latest controller to awake is the one
// found there.
void PlayerController::awake() { VolantisGame::playerController = this; }

void PlayerController::start() {
    flight = object().getComponent<FlightSystem>();
    View = scene().findFirst<FlightView>();

    // The zones are computed once from the screen size. At 1920 by 1080, steering gets 960 by 980,
    // firing the other half, the switch zone 960 by 100 from y = 980, and the throttle strip the
    // first 50 pixels of the steering zone.
    const float w = static_cast<float>(engine::Screen::width() / 2);
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Input* input = &engine::Input::of(engine());
    controllerTouch = TouchScreenVal(Rect(0, 0, w, h - 100), input);
    fireTouch = TouchScreenVal(Rect(w, 0, w, h), input);
    switchTouch = TouchScreenVal(Rect(0, h - 100, w, 100), input);
    sliceTouch = TouchScreenVal(Rect(0, 0, w, 50), input);

    SaveControl();

    const engine::PrefStore& prefs = profile::store(engine());
    const bool full = profile::get(prefs, keys::controls) == 1;
    const bool radar = profile::get(prefs, keys::radar) == 1;
    const bool gyro = profile::get(prefs, keys::gyro) == 1;
    const bool rotate = profile::get(prefs, keys::rotate) == 1;

    // The flags are set directly and not left to the toggles, since any toggle may be absent. The
    // stored value means full controls, so SimpleControl is its inverse.
    SimpleControl = !full;
    if (SecondC) SecondC->setIsOn(full);
    if (RadarOption) RadarOption->setIsOn(radar);
    showRadar(radar);
    Acceleration = gyro;
    if (Gyro) Gyro->setIsOn(gyro);
    setRotateAlongTarget(rotate);
    if (RotateCamera) RotateCamera->setIsOn(rotate);

    // Once more, in the order the panel expects; a toggle whose value changes stores it again through its
    // handler.
    if (RotateCamera) RotateCamera->setIsOn(profile::get(prefs, keys::rotate) == 1);
    // The store is read again instead of using the locals above, so a value a handler wrote during
    // the first pass is what shows here.
    if (SecondC) SecondC->setIsOn(profile::get(prefs, keys::controls) == 1);
    if (RadarOption) RadarOption->setIsOn(profile::get(prefs, keys::radar) == 1);
    if (Gyro) Gyro->setIsOn(profile::get(prefs, keys::gyro) == 1);
}

namespace {

int launcherAmmo(const engine::SceneObject& plane, std::size_t index) {
    const auto* weapons = plane.getComponent<OrdnexWeaponSystem::WeaponController>();
    // Fewer launchers than the index asks for counts as no ammunition, not as an error.
    if (!weapons || index >= weapons->WeaponLists.size()) return 0;
    const OrdnexWeaponSystem::WeaponLauncher* launcher = weapons->WeaponLists[index].get();
    return launcher ? launcher->Ammo : 0;
}

} // namespace

int PlayerController::hitPoints() const {
    const FlightSystem* f = flight.get();
    // Falls back to a lookup so that a caller can ask before start has filled flight.
    if (!f) f = object().getComponent<FlightSystem>();
    return f ? f->HP : 0;
}

// Rockets sit in launcher slot 3, so an aircraft with three launchers or fewer reports 0.
int PlayerController::rocketAmmo() const { return launcherAmmo(object(), 3); }

int PlayerController::ultimateAmmo() const { return launcherAmmo(object(), 1); }

void PlayerController::update() {
    if (flight && Active) mobileControl();
}

void PlayerController::mobileControl() {
    FlightSystem& f = *flight;
    const float s = AccelerationSensitivity;
    // Copied each frame, so a change made in the settings reaches the aircraft with the next
    // input.
    f.SimpleControl = SimpleControl;

    if (Acceleration) {
        // Held with a.y = -0.3 the phone gives no pitch.
        const engine::Vector3 a = engine::Input::of(engine()).acceleration();
        // Pitch is measured from the resting tilt and halved, roll is taken whole: a.y = 0.1 gives
        // (0.1 + 0.3) * 0.5 = 0.2 before the sensitivity.
        const Vector2 axis = Vector2(a.x, (a.y + 0.3f) * 0.5f) * s;
        f.FixedX = false;
        f.FixedY = false;
        f.FixedZ = true;
        f.AxisControl(axis);
        f.TurnControl(axis.x);
    } else {
        f.FixedX = true;
        f.FixedY = false;
        f.FixedZ = true;
        // Clamping the length, not each axis, keeps the drag's direction: (1, 1) becomes about
        // (0.71, 0.71).
        const Vector2 c = Vector2::clampLength(controllerTouch.OnDragDirection(true), 1.0f);
        // The drag grows downward on screen; dragging up pulls the nose up.
        f.AxisControl(Vector2(c.x, -c.y) * s * 0.7f);
        // The same sideways drag also yaws, more weakly than it rolls: c.x = 0.5 with a
        // sensitivity of 1 gives roll 0.35 and turn 0.15.
        f.TurnControl(c.x * s * 0.3f);
    }

    // Only refreshes slideVal; the throttle keeps its last value while no finger is in the strip.
    sliceTouch.OnDragDirection(true);
    f.SpeedUp(sliceTouch.slideVal.x);

    // The touch test stands first so that the zone is polled each time, even while FireActive is
    // off; swapping the operands would skip the poll.
    if (fireTouch.OnTouchPress() && FireActive) fire();
    switchTouch.OnTouchPress();
}

void PlayerController::fire() {
    // flight is used unchecked because update has tested it before mobileControl gets here.
    if (OrdnexWeaponSystem::WeaponController* weapons = flight->WeaponControl.get()) weapons->LaunchWeapon();
}

void PlayerController::setRotateAlongTarget(bool on) {
    // The camera is looked up by its path on each call, and nothing happens if it or its
    // FlightView is not there.
    engine::SceneObject* cam = scene().find(paths::FlightCamera);
    if (FlightView* view = cam ? cam->getComponent<FlightView>() : nullptr) view->RotateAlongTarget = on;
}

void PlayerController::showRadar(bool on) {
    if (Radar) Radar->setActive(on);
}

void PlayerController::Gyroscope() {
    // An absent toggle reads as off, so 0 is then applied and stored. The other three toggle
    // handlers follow the same rule.
    const bool on = Gyro && Gyro->isOn();
    Acceleration = on;
    profile::set(profile::store(engine()), keys::gyro, on ? 1 : 0);
}

void PlayerController::RotateCam() {
    const bool on = RotateCamera && RotateCamera->isOn();
    setRotateAlongTarget(on);
    profile::set(profile::store(engine()), keys::rotate, on ? 1 : 0);
}

void PlayerController::SecondControl() {
    const bool full = SecondC && SecondC->isOn();
    SimpleControl = !full;
    profile::set(profile::store(engine()), keys::controls, full ? 1 : 0);
}

void PlayerController::RadarActivate() {
    const bool on = RadarOption && RadarOption->isOn();
    showRadar(on);
    profile::set(profile::store(engine()), keys::radar, on ? 1 : 0);
}

void PlayerController::SettingsActive() {
    // Without a panel there is nothing to close again, so the game is not paused either.
    if (Settings) {
        // The state is taken before the flip: closing an open panel restores time scale 1, opening
        // one sets 0 and stops game time.
        const bool open = Settings->activeSelf();
        Settings->setActive(!open);
        engine().time().setTimeScale(open ? 1.0f : 0.0f);
    }
    SaveControl();
}

// Reads the store and applies tilt steering and camera roll; it writes nothing. The handlers store
// only 0 or 1, so the test against 0 agrees with the test for 1 in start. The control scheme and
// the radar are not refreshed here.
void PlayerController::SaveControl() {
    const engine::PrefStore& prefs = profile::store(engine());
    Acceleration = profile::get(prefs, keys::gyro) != 0;
    setRotateAlongTarget(profile::get(prefs, keys::rotate) != 0);
}

} // namespace VolantisKit
