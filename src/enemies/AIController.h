#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace VolantisKit {

class BattleCenter;
class FlightSystem;

enum class AIState : std::int32_t { Idle = 0, Patrol = 1, Attacking = 2, TurnPosition = 3 };
constexpr std::array<const char*, 4> enumNames(AIState) {
    return {"Idle", "Patrol", "Attacking", "TurnPosition"};
}

enum class TargetBehavior : std::int32_t { Static = 0, Moving = 1, Flying = 2 };
constexpr std::array<const char*, 3> enumNames(TargetBehavior) { return {"Static", "Moving", "Flying"}; }

// Flies an aircraft against the tags it hunts. It never moves the aircraft itself: the flight model's
// autopilot steers towards PositionTarget, which this pilot keeps setting, and the weapons fire through the
// aircraft's weapon controller. States: back to the battle area (Idle), looking for targets (Patrol),
// chasing one (Attacking) and breaking away (TurnPosition). Obstacle probes override the steering point.
class AIController : public engine::Component {
    VOLANTIS_COMPONENT(AIController)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    // The firing check at point p: fires when p is in range and in the cone; false when it is in range but
    // outside the cone.
    bool shootTarget(const engine::Vector3& p);
    void turnPosition();
    void gotoCenter();
    // Zero when the way ahead is free, else the first free probe direction (climbing preferred).
    engine::Vector3 avoidDirection();
    void TargetBehaviorCal();

    std::vector<std::string> TargetTag;
    engine::Ref<engine::SceneObject> Target;
    float TimeToLock = 0.0f;
    float AttackDirection = 0.5f;
    float DistanceLock = std::numeric_limits<float>::max();
    float DistanceAttack = 300.0f;
    engine::Vector3 BattlePosition;
    engine::Ref<BattleCenter> CenterOfBattle;
    float FlyDistance = 1000.0f;
    AIState AIstate = AIState::Patrol;
    int WeaponSelected = 0;
    int AttackRate = 80;
    float timestatetemp = 0.0f;
    float timetolockcount = 0.0f;
    engine::Ref<FlightSystem> flight;
    bool attacking = false;
    engine::Vector3 directionTurn;
    TargetBehavior targetHavior = TargetBehavior::Static;
    engine::Vector3 targetpositionTemp;
    bool Avoidance = true;
    float AvoidChackDistance = 100.0f;
    float AvoidCheckOffset = 10.0f;
    float dot = 0.0f;

private:
    float now() const;
    int randomWeapon();
    // False when the frame's work must end (no AI finder while there are tags to hunt).
    bool patrol();
    void attack();
    void breakAway();

    // Heads an idle or patrolling pilot without a target back once it is out of the battle area; false when
    // the aircraft was too far gone (under the ground, or stuck in the scenery) and has been recycled.
    bool keepInBattle(FlightSystem& f);

    bool reportedNoFinder_ = false; // the missing AI finder is logged once
    int groundCheckCountdown_ = 0;  // updates until the next look for ground overhead
    static constexpr float StuckSeconds = 5.0f;
    float stuckCheckAt_ = 0.0f; // when stuckFrom_ was taken (0: not yet)
    engine::Vector3 stuckFrom_;
};

} // namespace VolantisKit
