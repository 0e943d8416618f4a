/*
 * Flies an enemy aircraft by choosing the point its FlightSystem steers to and when to fire.
 * update() first lets keepInBattle() destroy a lost aircraft or send it home, then runs one step
 * of the current state, then lets obstacle avoidance replace the goal. Patrol takes a target and
 * leads to Attacking, which alternates with TurnPosition; gotoCenter() drops the target and leads
 * through Idle back to Patrol. The states share the goal PositionTarget and the timer
 * timestatetemp, which restarts at each change of state. Helpers that dereference flight unchecked
 * rely on update() having tested it.
 */
#include "enemies/AIController.h"

#include "aircraft/FlightSystem.h"
#include "enemies/AIFinderPool.h"
#include "enemies/BattleCenter.h"
#include "enemies/EnemyMessages.h"
#include "enemies/Volantis.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflector.h"
#include "weapons/WeaponController.h"

#include <algorithm>
#include <iterator>

namespace VolantisKit {

using engine::Vector3;

void AIController::reflect(engine::Reflector& r) {
    r.field("TargetTag", TargetTag).help("Tags of the objects it hunts; empty hunts any");
    r.field("Target", Target).help("What it hunts now");
    r.field("TimeToLock", TimeToLock).help("Seconds after its last lock before it takes a new target");
    r.field("AttackDirection", AttackDirection).help("Least cosine between nose and target to open fire");
    r.field("DistanceLock", DistanceLock).help("Takes targets only nearer than this");
    r.field("DistanceAttack", DistanceAttack)
        .help("Speeds up towards targets beyond this; turns away within a third of it");
    r.field("BattlePosition", BattlePosition).help("Centre of the battle, from CenterOfBattle");
    r.field("CenterOfBattle", CenterOfBattle).help("The battle centre; the scene's first when empty");
    r.field("FlyDistance", FlyDistance)
        .help("Turns back to the battle centre when farther from it than this");
    r.field("AIstate", AIstate).help("What the pilot does now");
    r.field("WeaponSelected", WeaponSelected).help("Index of the weapon it fires, drawn at random");
    r.field("AttackRate", AttackRate).help("Chance in 100 per look that it fires at a target ahead");
    r.field("timestatetemp", timestatetemp).help("When the current state began, seconds");
    r.field("timetolockcount", timetolockcount).help("When the lock timer started, seconds");
    r.field("flight", flight).help("The aircraft flown; found on the object");
    r.field("attacking", attacking).help("It is attacking now");
    r.field("directionTurn", directionTurn).help("Random direction added to its goal after a turn-away");
    r.field("targetHavior", targetHavior).help("How its target moves: Static, Moving or Flying");
    r.field("targetpositionTemp", targetpositionTemp).help("The target's position at the last look");
    r.field("Avoidance", Avoidance).help("Steer away from obstacles ahead");
    r.field("AvoidChackDistance", AvoidChackDistance).help("How far ahead the obstacle rays reach");
    r.field("AvoidCheckOffset", AvoidCheckOffset)
        .help("How far ahead of the aircraft the obstacle rays start");
    r.field("dot", dot).help("Cosine between nose and target at the last look");
    // Registered by name, these three can run outside update(), so they cannot count on its test
    // of flight.
    r.method(msgs::turnPosition, &AIController::turnPosition);
    r.method(msgs::gotoCenter, &AIController::gotoCenter);
    r.method(msgs::TargetBehaviorCal, &AIController::TargetBehaviorCal);
}

float AIController::now() const { return static_cast<float>(time().time()); }

int AIController::randomWeapon() {
    const OrdnexWeaponSystem::WeaponController* weapons = flight ? flight->WeaponControl.get() : nullptr;
    const int n = weapons ? static_cast<int>(weapons->WeaponLists.size()) : 0;
    // The upper end is left out: three weapons give 0, 1 or 2, all valid indexes into WeaponLists.
    return engine().random().rangeExclusive(0, n);
}

void AIController::start() {
    // patrol() takes no target until more than TimeToLock seconds after this moment.
    timetolockcount = now();
    flight = object().getComponent<FlightSystem>();
    if (FlightSystem* f = flight.get()) f->AutoPilot = true;
    timestatetemp = 0.0f;
    if (!CenterOfBattle) CenterOfBattle = scene().findFirst<BattleCenter>();
}

void AIController::update() {
    FlightSystem* f = flight.get();
    if (!f) return;
    // Read every frame, so the battle area follows a centre that moves. Without a centre,
    // BattlePosition keeps the value it has.
    if (BattleCenter* center = CenterOfBattle.get()) BattlePosition = center->transform().position();
    // False means the object has just been given up for destruction, so nothing below may go on
    // steering it.
    if (!keepInBattle(*f)) return;
    TargetBehaviorCal();

    switch (AIstate) {
    case AIState::Idle:
        // After gotoCenter() the goal is the battle centre, so this waits until the aircraft is
        // back within FlyDistance of it before it hunts again.
        if (Vector3::distance(f->PositionTarget, transform().position()) <= FlyDistance) {
            AIstate = AIState::Patrol;
            timestatetemp = now();
        }
        break;
    case AIState::Patrol:
        if (!patrol()) return;
        break;
    case AIState::Attacking: attack(); break;
    case AIState::TurnPosition: breakAway(); break;
    }

    // Runs after the state step because it must overwrite the goal that step set. attack() writes
    // the target's position again on the next frame, so a detour lasts only while something is in
    // the way.
    if (Avoidance) {
        const Vector3 v = avoidDirection();
        if (!(v == Vector3::zero())) {
            f->FollowTarget = true;
            f->PositionTarget = transform().position() + v.normalized() * AvoidChackDistance;
        }
    }
}

// Judges movement by the change since the previous call, not by speed: a target going from height
// 100 to 100.6 between two looks is Flying, one going to 100.4 is Moving. Without a target the
// last verdict stays.
void AIController::TargetBehaviorCal() {
    if (engine::SceneObject* target = Target.get()) {
        const Vector3 position = target->transform().position();
        const Vector3 delta = targetpositionTemp - position;
        const float oldY = targetpositionTemp.y;
        targetpositionTemp = position;
        if (delta == Vector3::zero())
            targetHavior = TargetBehavior::Static;
        else
            targetHavior =
                std::abs(oldY - position.y) > 0.5f ? TargetBehavior::Flying : TargetBehavior::Moving;
    }
    // With a fixed floor the goal is lifted to the height of the battle centre, while its x and z
    // are kept.
    BattleCenter* center = CenterOfBattle.get();
    FlightSystem* f = flight.get();
    if (center && f && center->FixedFloor && f->PositionTarget.y < BattlePosition.y)
        f->PositionTarget.y = BattlePosition.y;
}

// Returns false once the aircraft has been destroyed. The recycle limit has a floor: a FlyDistance
// of 300 gives 2000, as four times 300 is only 1200, while 1000 gives 4000.
bool AIController::keepInBattle(FlightSystem& f) {
    const Vector3 position = transform().position();
    const float fromCentre = Vector3::distance(BattlePosition, position);
    // Past this an aircraft is not coming back in any useful time; it would hold a place of the enemy cap (a
    // spawner or a wave counts it) while nobody can find it.
    const float recycleDistance = std::max(4.0f * FlyDistance, 2000.0f);
    bool underGround = false;
    // The ray is cast on one call in 30 to save work; on the calls between, underGround stays
    // false. It starts 20 above the aircraft and looks up, so scenery overhead counts only if it
    // is tagged "Scene".
    if (--groundCheckCountdown_ <= 0) {
        groundCheckCountdown_ = 30;
        engine::RaycastHit hit;
        const engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine());
        underGround = physics.raycast(position + Vector3::up() * 20.0f, Vector3::up(), 5000.0f, hit) &&
                      hit.object && hit.object->tag() == "Scene";
    }
    // An aircraft under way that has hardly moved for StuckSeconds is wedged in the scenery (a body held
    // against a slope by its own thrust). It would hold up the end of its wave for good.
    bool stuck = false;
    const float now = this->now();
    if (now >= stuckCheckAt_ + StuckSeconds) {
        // Compares the straight line between two samples with the distance the present speed would
        // cover. At speed 50 over 10 seconds 500 is expected, so less than 50 counts as stuck.
        // Until a first sample has been stored there is nothing to compare, and a standing
        // aircraft, with nothing expected, is never stuck.
        const float expected = f.VelocitySpeed * (now - stuckCheckAt_);
        stuck = stuckCheckAt_ > 0.0f && expected > 0.0f &&
                Vector3::distance(position, stuckFrom_) < 0.1f * expected;
        // The sample is replaced only after the comparison above has used the old one.
        stuckCheckAt_ = now;
        stuckFrom_ = position;
    }
    if (fromCentre > recycleDistance || underGround || stuck) {
        engine::Log::line("AIController on " + object().path() + ": " +
                          (underGround ? "under the ground"
                           : stuck     ? "stuck in the scenery"
                                       : "far out of the battle area") +
                          "; recycled");
        engine().destroy(object());
        return false;
    }
    // Attacking and breaking away already turn back past FlyDistance; without a target nothing else would.
    if (!Target && (AIstate == AIState::Idle || AIstate == AIState::Patrol) && fromCentre > FlyDistance) {
        // Only Patrol needs the change to Idle; calling this in Idle too would restart the state
        // timer every frame.
        if (AIstate == AIState::Patrol) gotoCenter();
        // Set again on each frame out of bounds, since avoidance may have replaced the goal on the
        // frame before.
        f.PositionTarget = BattlePosition;
        f.FollowTarget = true;
    }
    return true;
}

bool AIController::patrol() {
    if (TargetTag.empty()) return true;
    AIFinderPool* finder = Volantis::AIPool.get();
    if (!finder) {
        // The flag limits the message to one per pilot, as this branch is reached on every patrol
        // frame.
        if (!reportedNoFinder_)
            engine::Log::line("AIController on " + object().path() +
                              ": this scene has no AI manager object (AIFinderPool); pilots take no targets");
        reportedNoFinder_ = true;
        return false;
    }
    FlightSystem& f = *flight;
    for (const std::string& tag : TargetTag) {
        TargetCollector* list = finder->FindTargetTag(tag);
        if (!list || list->Targets.empty()) continue;
        double nearest = 2147483648.0;
        // A copy: firing may spawn objects while the list is walked.
        const std::vector<engine::Ref<engine::SceneObject>> targets = list->Targets;
        for (const engine::Ref<engine::SceneObject>& ref : targets) {
            engine::SceneObject* candidate = ref.get();
            if (!candidate) continue;
            const Vector3 position = candidate->transform().position();
            const float d = Vector3::distance(position, transform().position());
            if (timetolockcount + TimeToLock < now() && d < DistanceLock) {
                // The draw succeeds for 81 to 99, 19 values in 100, so a pilot usually needs
                // several looks to pick a target. Once Target is set the test fails for the rest
                // of the walk.
                if (nearest > d && !Target && engine().random().rangeInclusive(0, 99) >= 81) {
                    Target = candidate;
                    f.FollowTarget = true;
                    AIstate = AIState::Attacking;
                    timestatetemp = now();
                    WeaponSelected = randomWeapon();
                    nearest = d;
                }
            }
            // Done for each live candidate, chosen or not, so a patrolling pilot also fires at
            // whatever crosses its nose. The call may itself change the state to TurnPosition.
            shootTarget(position);
        }
    }
    return true;
}

void AIController::attack() {
    FlightSystem& f = *flight;
    if (engine::SceneObject* target = Target.get()) {
        f.PositionTarget = target->transform().position();
        // shootTarget() is false only when the target is in attack range but off the nose. A state
        // begun at 20 s is then left after 30 s, or already after 25 s if the nose has been on
        // target since the last turn-away.
        if (!shootTarget(f.PositionTarget) && now() > timestatetemp + (attacking ? 5.0f : 10.0f))
            turnPosition();
    } else {
        AIstate = AIState::Patrol;
        timestatetemp = now();
    }
    // Comes last so that leaving the battle area wins over a turn-away chosen just above.
    if (Vector3::distance(BattlePosition, transform().position()) > FlyDistance) gotoCenter();
}

void AIController::breakAway() {
    FlightSystem& f = *flight;
    if (now() > timestatetemp + 7.0f) {
        timestatetemp = now();
        AIstate = AIState::Attacking;
    }
    if (Vector3::distance(BattlePosition, transform().position()) > FlyDistance) gotoCenter();
    const float y = f.PositionTarget.y;
    if (targetHavior == TargetBehavior::Static) directionTurn.y = 0.0f;
    // The goal moves on from where it was, by a step on each call. Only x and z of that step last:
    // the height is replaced by the old one plus half of Speed, so a Speed of 50 lifts it by 25 a
    // call.
    f.PositionTarget += (transform().forward() + directionTurn) * f.Speed;
    f.PositionTarget.y = y + 0.5f * f.Speed;
}

// Returns true while the approach is going well, either still closing in or with the nose on
// target. With DistanceAttack 900 it speeds up beyond 900, may fire within it, and breaks away
// under 300, but only when facing the target.
bool AIController::shootTarget(const Vector3& p) {
    FlightSystem& f = *flight;
    const Vector3 position = transform().position();
    const Vector3 dir = (p - position).normalized();
    dot = Vector3::dot(dir, transform().forward());
    const float d = Vector3::distance(p, position);
    if (d > DistanceAttack) {
        f.SpeedUp();
        return true;
    }
    if (dot >= AttackDirection) {
        attacking = true;
        if (engine().random().rangeInclusive(0, 99) <= AttackRate)
            if (OrdnexWeaponSystem::WeaponController* weapons = f.WeaponControl.get())
                weapons->LaunchWeapon(WeaponSelected);
        if (d < DistanceAttack / 3.0f) turnPosition();
        return true;
    }
    // Off target, a new weapon is drawn on every look, so the next burst may use a different one.
    WeaponSelected = randomWeapon();
    return false;
}

void AIController::turnPosition() {
    engine::Random& random = engine().random();
    // Drawn in separate statements because C++ leaves the order of evaluating function arguments
    // open; this fixes which draw goes to which axis. Each is -1, 0 or 1, and three zeros simply
    // leave the aircraft flying on ahead.
    const float a = static_cast<float>(random.rangeInclusive(-1, 1));
    const float b = static_cast<float>(random.rangeInclusive(-1, 1));
    const float c = static_cast<float>(random.rangeInclusive(-1, 1));
    directionTurn = Vector3(a, b, c);
    AIstate = AIState::TurnPosition;
    timestatetemp = now();
    attacking = false;
}

void AIController::gotoCenter() {
    if (FlightSystem* f = flight.get()) f->PositionTarget = BattlePosition;
    timestatetemp = now();
    // keepInBattle() steers home only a pilot without a target, so Target must be cleared for the
    // return to hold.
    Target = nullptr;
    AIstate = AIState::Idle;
}

// Returns zero when all five rays are clear, which update() takes as nothing to avoid. Otherwise
// the first clear ray in the order of the array wins: with only the right one blocked the aircraft
// climbs. Diagonals are longer than one unit, so the caller normalizes the result.
Vector3 AIController::avoidDirection() {
    const Vector3 forward = transform().forward();
    const Vector3 up = transform().up();
    const Vector3 right = transform().right();
    const Vector3 directions[] = {forward + up, forward - up, forward, forward + right, forward - right};
    const Vector3 origin = transform().position() + forward * AvoidCheckOffset;
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine());
    bool blocked[5];
    physics.raycastsAny(origin, directions, AvoidChackDistance, blocked);
    if (std::none_of(std::begin(blocked), std::end(blocked), [](bool b) { return b; }))
        return Vector3::zero();
    // Cast once: the second pass over the same rays in the same frame gives the same answers.
    for (int i = 0; i < 5; ++i)
        if (!blocked[i]) return directions[i];
    // Every ray is blocked, so the only way left is back.
    return -forward;
}

} // namespace VolantisKit
