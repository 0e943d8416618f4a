/*
 * Flies an aircraft by giving its rigid body a new rotation and velocity every physics step.
 * Control messages only change stored rates and speeds (roll, pitch, yaw, MoveSpeed, speedDelta);
 * fixedUpdate() then turns them into motion through manualStep() or autopilotStep() and adds the
 * sink from gravity. start() must run before that, as it sets the starting rotation, the speed,
 * the control rates and the hit points. The boost overrides MoveSpeed and drains its charge in
 * update(), which runs per frame and not per physics step.
 */
#include "aircraft/FlightSystem.h"

#include "weapons/WeaponController.h"

#include "aircraft/AircraftMessages.h"
#include "aircraft/AircraftObjects.h"
#include "aircraft/FlightView.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "scenes/StageObjects.h"

#include <algorithm>

namespace VolantisKit {

using engine::Quaternion;
using engine::Vector3;
namespace mathf = engine::mathf;
namespace keys = profile::keys;

void FlightSystem::reflect(engine::Reflector& r) {
    DamageManager::reflect(r);
    r.field("AccelerationSpeed", AccelerationSpeed).help("Not used");
    r.field("Speed", Speed).help("Base speed, units a second; MoveSpeed adds to it and eases back to it");
    r.field("SpeedMax", SpeedMax).help("Not used by the flight model");
    r.field("RotationSpeed", RotationSpeed)
        .help("How fast the body turns to the wanted rotation, per second");
    r.field("SpeedTakeoff", SpeedTakeoff)
        .help("Speed at which the controls have full authority is twice this; above 0");
    r.field("SpeedPitch", SpeedPitch).help("Pitch rate at full stick (the settings' sensitivity sets it)");
    r.field("SpeedRoll", SpeedRoll).help("Roll rate at full stick (the settings' sensitivity sets it)");
    r.field("SpeedYaw", SpeedYaw).help("Yaw rate at full rudder (the settings' sensitivity sets it)");
    r.field("DampingTarget", DampingTarget)
        .help("How fast the autopilot's aim point follows its goal, per second");
    r.field("AutoPilot", AutoPilot).help("Fly to PositionTarget by itself instead of from stick input");
    r.field("MoveSpeed", MoveSpeed).help("Speed from throttle and boost, added to Speed");
    r.state("VelocitySpeed", VelocitySpeed).help("Speed plus MoveSpeed as of the last physics step");
    r.field("SimpleControl", SimpleControl)
        .help("The flight model levels the aircraft by itself; pitch limited like roll");
    r.field("FollowTarget", FollowTarget)
        .help("With the autopilot: turn towards PositionTarget (the battle area's turn-back sets it)");
    r.field("PositionTarget", PositionTarget)
        .help("The autopilot's goal, world position (written by pilots)");
    r.field("WeaponControl", WeaponControl).help("The aircraft's weapons; found on the object when empty");
    r.state("positionTarget", positionTarget).help("The autopilot's smoothed aim point");
    r.state("mainRot", mainRot).help("The rotation the body turns towards");
    r.state("roll", roll).help("Roll rate now, degrees a physics step");
    r.state("pitch", pitch).help("Pitch rate now, degrees a physics step");
    r.state("yaw", yaw).help("Yaw rate now; dies away unless fed");
    r.field("LimitAxisControl", LimitAxisControl).help("Largest stick input taken: x roll, y pitch");
    r.field("FixedX", FixedX).help("With SimpleControl: level the pitch");
    r.field("FixedY", FixedY).help("With SimpleControl: level the heading");
    r.field("FixedZ", FixedZ).help("With SimpleControl: level the roll");
    r.field("IsLanding", IsLanding)
        .help("Touched the airport: pitch answers only above take-off speed, roll not at all");
    r.state("gravityVelocity", gravityVelocity).help("Sink speed built up by gravity, never above 0");
    r.field("Boost", Boost).help("The afterburner, shown while boosting");
    r.field("BoostRotate", BoostRotate).help("Not used");
    r.field("Spawn", Spawn).help("Played when the flight starts");
    r.field("CoinSound", CoinSound).help("Played when a coin is picked up");
    r.field("RDSound", RDSound).help("Played when a red diamond or skin star is picked up");
    r.field("HPSound", HPSound).help("Played when a repair is picked up");
    r.field("AmmoSound", AmmoSound).help("Played when ammunition is picked up");
    r.field("cat", cat).help("The stage's reward tier: scales coins and repairs picked up");
    r.field("boostSound", boostSound).help("Played while boosting");
    r.field("HealthBar", HealthBar).help("Shows the hit points");
    r.field("maxHP", maxHP).help("Hit points at the start, the most a repair restores");
    r.field("Bonus1", Bonus1).help("Bonus card 1, hidden when a pick-up closes the bonus screen");
    r.field("Bonus2", Bonus2).help("Bonus card 2, hidden with the bonus screen");
    r.field("Bonus3", Bonus3).help("Bonus card 3, hidden with the bonus screen");
    r.field("Bonus4", Bonus4).help("Bonus card 4, hidden with the bonus screen");
    r.field("Bonus5", Bonus5).help("Bonus card 5, hidden with the bonus screen");
    r.field("Bonus6", Bonus6).help("Bonus card 6, hidden with the bonus screen");
    r.field("Bonus7", Bonus7).help("Bonus card 7, hidden with the bonus screen");
    r.field("BonusScreen", BonusScreen).help("The bonus screen's frame");
    r.field("Coinss", Coinss).help("Coins picked up this flight");
    r.field("BoostCharge", BoostCharge).help("Seconds of boost left");
    r.field("BoostBar", BoostBar).help("Shows the boost charge");
    r.state("Boosting", Boosting).help("The boost is on");
    r.field("RedD", RedD).help("Red diamonds picked up this flight");
    r.field("REDdd", REDdd).help("Shows the red diamonds picked up");
    r.field("Coinz", Coinz).help("Shows the coins earned this flight");
    r.field("BoostWind", BoostWind).help("Played while boosting");
    r.field("normalFlySpeed", normalFlySpeed).help("Speed as a share of twice SpeedTakeoff, 0 to 1");
    r.state("speedDelta", speedDelta).help("The last throttle value; 1 and more hold the speed");

    // These bindings let other components drive the aircraft by message, so a method's signature
    // has to keep matching its message.
    r.method(msgs::SetControlFS, &FlightSystem::SetControlFS);
    r.method(msgs::AxisControl, &FlightSystem::AxisControl);
    r.method(msgs::TurnControl, &FlightSystem::TurnControl);
    r.method(msgs::SpeedUpBy, &FlightSystem::SpeedUp);
    r.method(msgs::SpeedUp, &FlightSystem::SpeedUp);
    r.method(msgs::BoostStart, &FlightSystem::BoostStart);
    r.method(msgs::BoostStop, &FlightSystem::BoostStop);
    r.method(msgs::Landing, &FlightSystem::Landing);
    r.method(msgs::Heal, &FlightSystem::Heal);
    r.method(msgs::HPboost, &FlightSystem::HPboost);
    r.method(msgs::DoubleCoin, &FlightSystem::DoubleCoin);
}

// Both the tag and the name must match. start() relies on this to give the profile's armour to the
// player's aircraft alone.
bool FlightSystem::isPlayerAircraft() const {
    return object().compareTag(tags::Player) && object().name() == paths::PlayerAircraftName;
}

// Looked up on every call, and null when the scene has no flight camera or it lacks a FlightView,
// so callers must check the result.
FlightView* FlightSystem::camera() const {
    engine::SceneObject* cam = scene().find(paths::FlightCamera);
    return cam ? cam->getComponent<FlightView>() : nullptr;
}

void FlightSystem::start() {
    Boosting = false;
    IsLanding = false;
    Coinss = 0;
    BoostCharge = BoostCapacity;
    RedD = 0;

    WeaponControl = object().getComponent<OrdnexWeaponSystem::WeaponController>();

    // Seeds the wanted rotation with the spawn rotation; otherwise the first manual steps would
    // swing the body towards whatever mainRot held.
    mainRot = transform().rotation();
    // VelocitySpeed is Speed plus MoveSpeed, so the flight starts at twice Speed: 50 gives 100. As
    // MoveSpeed also eases back to Speed, that is the cruising speed too.
    MoveSpeed = Speed;
    if (auto* body = object().getComponent<engine::RigidBody>()) body->setVelocity(Vector3::zero());

    SetControlFS();

    if (isPlayerAircraft()) {
        const engine::PrefStore& prefs = profile::store(engine());
        // Adds the profile's armour to the scene's hit points. maxHP is taken afterwards so that
        // repairs can restore the bonus too; other aircraft keep the scene's maxHP.
        HP = profile::plus(HP, profile::sum(prefs, {keys::HP, keys::Larmor, keys::armor11, keys::kHP,
                                                    keys::qArmor, keys::RelicsArmor}));
        maxHP = HP;
    }

    if (Spawn) Spawn->play();

    // Has to follow the armour bonus, so that a full bar stands for the raised hit points.
    if (HealthBar) {
        HealthBar->setMaxValue(static_cast<float>(HP));
        HealthBar->setValue(static_cast<float>(HP));
    }

    // Outside the stage list (the menu, a test range) the scene's own value stands.
    if (const profile::Stage* stage = profile::stageByScene(engine().scenes().activeSceneName()))
        cat = stage->cat;
}

// Derives the control rates from the saved settings, and can be called again in flight to apply
// changed ones. The sign of axis sets the pitch direction: sensitivity 1.5 with axis -1 gives
// SpeedPitch -3, SpeedRoll 4.5 and SpeedYaw 1.5.
void FlightSystem::SetControlFS() {
    engine::PrefStore& prefs = profile::store(engine());
    profile::ensureControlSettings(prefs);
    const float sensitivity = profile::get(prefs, keys::Sensivity);
    const int axis = profile::get(prefs, keys::axis);
    SpeedPitch = 2.0f * sensitivity * static_cast<float>(axis);
    SpeedRoll = 3.0f * sensitivity;
    SpeedYaw = sensitivity;
}

// Eases the roll and pitch rates towards the stick, by a share of the gap equal to the frame time.
// With SpeedRoll 3, full stick and a 0.02 s frame, roll goes from 0 to 0.06. Meant to be called
// every frame, with a centred stick as well: unlike yaw, these rates do not fade in fixedUpdate().
void FlightSystem::AxisControl(engine::Vector2 axis) {
    const float dt = time().deltaTime();
    // Overwrites the stored pitch limit, so turning SimpleControl off later does not bring the old
    // one back.
    if (SimpleControl) LimitAxisControl.y = LimitAxisControl.x;
    if (!IsLanding)
        roll =
            mathf::lerp(roll, mathf::clamp(axis.x, -LimitAxisControl.x, LimitAxisControl.x) * SpeedRoll, dt);
    // In the air the pitch always answers; after Landing() it does so only above the take-off
    // speed.
    if (VelocitySpeed > SpeedTakeoff || !IsLanding) {
        // At low speed the pitch rate follows the stick more slowly.
        const float authority = mathf::clamp01(VelocitySpeed / (2.0f * SpeedTakeoff));
        pitch = mathf::lerp(pitch, mathf::clamp(axis.y, -LimitAxisControl.y, LimitAxisControl.y) * SpeedPitch,
                            authority * dt);
    }
}

// Adds to the rate instead of setting it. Against the fading in fixedUpdate(), a steadily held
// rudder settles near turn * SpeedYaw.
void FlightSystem::TurnControl(float turn) { yaw += time().deltaTime() * turn * SpeedYaw; }

void FlightSystem::SpeedUp(float delta) {
    // The throttle's acceleration blend ends at MoveSpeed itself, so all it changes is speedDelta: below 1
    // MoveSpeed decays toward Speed, 1 and more hold it.
    speedDelta = std::max(delta, 0.0f);
}

// Full throttle without an amount: holds MoveSpeed until a later call passes less than 1.
void FlightSystem::SpeedUp() { speedDelta = 1.0f; }

// Replaces MoveSpeed outright instead of adding to it. With Speed 50 and profile bonuses of 30,
// the aircraft flies at 50 + 150 = 200, from the step after VelocitySpeed is refreshed. An empty
// charge is refused before anything changes.
void FlightSystem::BoostStart() {
    if (BoostCharge <= 0.0f) return;
    const engine::PrefStore& prefs = profile::store(engine());
    MoveSpeed =
        static_cast<float>(std::int64_t{120} + profile::sum(prefs, {keys::Boost, keys::Lboost, keys::boost11,
                                                                    keys::kBoost, keys::qBoostSpeed}));
    if (Boost) Boost->setActive(true);
    // The camera lags behind so the aircraft pulls away on screen.
    if (FlightView* view = camera()) view->FollowSpeedMult = 0.05f;
    if (boostSound) boostSound->play();
    if (BoostWind) BoostWind->play();
    Boosting = true;
}

// Drops MoveSpeed to a fixed 50, not to the speed before the boost, and does so even if no boost
// was running. The camera gets its follow speed back from the profile.
void FlightSystem::BoostStop() {
    MoveSpeed = 50.0f;
    if (Boost) Boost->setActive(false);
    if (FlightView* view = camera())
        view->FollowSpeedMult = profile::get(profile::store(engine()), keys::CamDistance);
    if (boostSound) boostSound->stop();
    if (BoostWind) BoostWind->stop();
    Boosting = false;
}

void FlightSystem::Landing() { IsLanding = true; }

void FlightSystem::update() {
    // The boost drains one second of charge per second, on the player's aircraft only.
    if (!Boosting || object().name() != paths::PlayerAircraftName) return;
    // The last frame can take the charge slightly below 0, for example from 0.01 to -0.01. The
    // boost then ends on the next frame, and BoostStart() refuses until a pick-up adds charge.
    if (BoostCharge > 0.0f) {
        BoostCharge -= time().deltaTime();
        if (BoostBar) BoostBar->setFillAmount(BoostCharge / BoostCapacity);
    } else {
        BoostStop();
    }
}

// Runs one step of flight: rotation and forward velocity first, then sink, then the push on the
// body, then the speeds for the next step. Without a rigid body nothing happens, and the rates and
// speeds stay as they are.
void FlightSystem::fixedUpdate() {
    engine::RigidBody* body = object().getComponent<engine::RigidBody>();
    if (!body) return;
    const float fdt = time().fixedDeltaTime();

    // Must come before manualStep(), which uses it to work out how far the nose drops.
    normalFlySpeed = mathf::clamp01(VelocitySpeed / (2.0f * SpeedTakeoff));
    Vector3 velocity = AutoPilot ? autopilotStep(*body, fdt) : manualStep(*body, fdt);

    if (body->useGravity()) {
        // Sink: slow or nose-down flight sinks faster and faster, fast level or climbing flight recovers.
        const float n = mathf::clamp01(VelocitySpeed / (2.0f * SpeedTakeoff));
        const Vector3 g = engine::PhysicsWorld::of(engine()).gravity();
        // With gravity straight down, level flight gives a = -0.5, a vertical dive 0.5 and a
        // vertical climb -1.5. Level flight therefore breaks even at n = 0.5, which is exactly
        // SpeedTakeoff. At n = 0.25 and gravity -9.81 the sink grows by 0.25 * 9.81, about 2.45
        // units a second, every second.
        const float a = Vector3::dot(g.normalized(), velocity.normalized() + Vector3::up() * 0.5f);
        // The cap at 0 means recovering only cancels the sink and never lifts the aircraft.
        gravityVelocity = std::min(0.0f, gravityVelocity + fdt * g.y * ((1.0f - n) + a));
        velocity.y += gravityVelocity;
    }

    // The yaw rate dies away unless it is fed every frame.
    yaw = mathf::lerp(yaw, 0.0f, fdt);

    // Pushing by the difference brings the body to the wanted velocity in one step, so speed
    // gained from other forces or collisions does not build up.
    body->addForce(velocity - body->velocity(), engine::ForceMode::VelocityChange);

    // Refreshed after the move, so a speed change shows from the next step on.
    VelocitySpeed = Speed + MoveSpeed;
    // Closes a tenth of the gap per second. From 120 towards 50 with a 0.02 s step, the first step
    // takes off 70 * 0.002 = 0.14. A running boost decays in the same way when the throttle is
    // below 1.
    if (speedDelta < 1.0f) MoveSpeed = mathf::lerp(MoveSpeed, Speed, fdt * 0.1f);
}

// Turns the body towards a smoothed aim point, not towards PositionTarget itself, so a goal that
// jumps does not jerk the aircraft. With FollowTarget off it flies straight on along its present
// heading.
Vector3 FlightSystem::autopilotStep(engine::RigidBody& body, float fdt) {
    if (FollowTarget) {
        const Vector3 position = body.position();
        const Quaternion rotation = body.rotation();
        const Vector3 forward = (rotation * Vector3::forward()).normalized();
        const Vector3 toGoal = (PositionTarget - position).normalized();
        // The cosine of the angle between nose and goal: 1 dead ahead, 0 abeam, -1 straight
        // behind. The limit of 0.3 below lies at about 73 degrees off the nose.
        const float d = Vector3::dot(forward, toGoal);
        float k;
        if (d > 0.3f) {
            // Goal roughly ahead: ease the aim point onto it.
            positionTarget = Vector3::lerp(positionTarget, PositionTarget, fdt * DampingTarget);
            k = 0.1f;
        } else {
            // Goal beside or behind: aim at a point mirrored to the front, flattened sideways, and turn
            // more gently.
            const Vector3 r = toGoal - forward * (2.0f * Vector3::dot(forward, toGoal));
            positionTarget = Vector3::slerp(positionTarget, position + Vector3(0.3f * r.x, 0.5f * r.y, r.z),
                                            fdt * DampingTarget);
            k = 0.05f;
            // With the goal exactly behind, r equals the nose direction and gives nothing to turn
            // towards; the repeated nudge breaks that tie.
            if (d < -0.9f) positionTarget.y += 0.1f; // straight behind: pull up out of the deadlock
        }
        mainRot = Quaternion::lookRotation(positionTarget - position, Vector3::up());
        // The aim direction in the aircraft's own axes; its x part tells how far to the side the
        // aim point lies and so sets the bank.
        const Vector3 local = Quaternion::inverse(rotation) * (positionTarget - position);
        const float lx = local.normalized().x;
        Quaternion turned = Quaternion::lerp(rotation, mainRot, k * RotationSpeed * fdt);
        // Bank into the turn.
        turned = turned * Quaternion::angleAxis(lx * -150.0f * SpeedRoll * fdt, Vector3::forward());
        body.setRotation(turned);
    }
    return body.rotation() * Vector3::forward() * VelocitySpeed;
}

// Turns mainRot by the current rates and lets the body follow behind it. The rates are degrees per
// step and are not scaled by fdt, so another physics step length would change how fast the
// aircraft turns.
Vector3 FlightSystem::manualStep(engine::RigidBody& body, float fdt) {
    float p = pitch;
    // Below twice the take-off speed the nose drops, by up to half a degree a step.
    if (!IsLanding) p += (1.0f - normalFlySpeed) * 0.5f;
    // Multiplied on the right so that the rates act about the aircraft's own axes, whatever way it
    // is facing.
    mainRot = mainRot * Quaternion::euler(p, yaw, -roll);
    if (SimpleControl) {
        Vector3 e = mainRot.eulerAngles();
        // Only the chosen axes get a new target angle; the others keep their current one, so the
        // blend below leaves them nearly alone. A 0.02 s step covers 4% of the way.
        if (FixedX) e.x = 1.0f;
        if (FixedY) e.y = 1.0f;
        if (FixedZ) e.z = 1.0f;
        mainRot = Quaternion::lerp(mainRot, Quaternion::euler(e), 2.0f * fdt);
    }
    const Quaternion rotation = body.rotation();
    body.setRotation(Quaternion::lerp(rotation, mainRot, fdt * RotationSpeed));
    // The aircraft flies along the nose it had when the step began.
    return rotation * Vector3::forward() * VelocitySpeed;
}

} // namespace VolantisKit
