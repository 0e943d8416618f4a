#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace app {

// The game's own pilot for --autoplay. It steers the player's aircraft through the flight model's autopilot
// (as enemy pilots do) but never asks it for more than a steady turn, so it turns no harder than a player
// on the stick: a goal further round than MaxTurnAngle is replaced by one at that angle on the same side.
// It takes the enemy it can reach soonest (distance and how far round it is), aims where its rounds will
// meet it, fires the gun when the rounds would pass close, rockets and missiles when it is near, boosts
// toward a far enemy and keeps clear of the ground.
class AutoplayPilot {
public:
    // Once a frame, after the engine's frame: the next physics steps fly what this sets.
    void fly(engine::Engine& engine, engine::SceneObject& plane);
    engine::SceneObject* target() const { return target_.get(); }

    // The steering rule on its own: the direction to steer for, given the nose and the wanted direction
    // (both unit vectors): toward `wanted`, `gain` times as far round from the nose (the autopilot follows
    // its goal with a lag, so a goal beyond the wanted direction brings the nose onto it sooner), and never
    // more than MaxTurnAngle (climbing when `wanted` is straight behind).
    static engine::Vector3 limitTurn(const engine::Vector3& nose, const engine::Vector3& wanted, float gain);
    // Seconds the pilot reckons it needs to bring its guns on an enemy `distance` away, `angleDegrees` off
    // the nose: what target choice minimises.
    static float reachSeconds(float distance, float angleDegrees);

    static constexpr float MaxTurnAngle = 70.0f; // degrees off the nose the steering goal may lie
    static constexpr float AimGain = 3.0f;
    static constexpr float SightLead = 0.7f;       // seconds the line of sight is run on
    static constexpr float SteerDistance = 300.0f; // how far ahead the steering goal is put
    static constexpr float RoundSpeed = 420.0f;    // the gun's rounds, units a second
    static constexpr float GunRange = 700.0f;
    static constexpr float GunMiss = 9.0f; // fire when the rounds pass nearer the target than this
    static constexpr float RocketRange = 380.0f;
    static constexpr float MissileRange = 600.0f;
    static constexpr float BoostBeyond = 900.0f;     // boost toward a target farther than this
    static constexpr float SafeHeight = 70.0f;       // above the ground, the least it dives to
    static constexpr float LookAheadSeconds = 4.0f;  // the ground ahead on the present path, in flight time
    static constexpr float ReturnDistance = 1400.0f; // from the battle centre, with nothing to hunt

private:
    engine::SceneObject* chooseTarget(engine::Engine& engine, engine::SceneObject& plane);
    void fire(engine::SceneObject& plane, const engine::Vector3& aim, float distance);

    engine::Ref<engine::SceneObject> target_;
    engine::Ref<engine::SceneObject> lastTarget_; // whose line of sight lastSight_ is
    engine::Vector3 lastSight_;
    double nextChoice_ = 0.0; // game time of the next look for a better target
};

} // namespace app
