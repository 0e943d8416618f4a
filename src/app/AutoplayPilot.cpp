#include "app/AutoplayPilot.h"

#include "aircraft/FlightSystem.h"
#include "enemies/AIFinderPool.h"
#include "enemies/BattleCenter.h"
#include "enemies/Volantis.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "scenes/StageObjects.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

#include <cmath>
#include <limits>

namespace app {

using engine::Vector3;
namespace mathf = engine::mathf;
using OrdnexWeaponSystem::WeaponController;

namespace {

constexpr float DegreesToRadians = 3.14159265f / 180.0f;

// Distance to the first thing along the ray that is not the aircraft itself (infinity when nothing).
float clearance(const engine::PhysicsWorld& physics, const engine::SceneObject& plane, const Vector3& from,
                const Vector3& direction, float reach) {
    for (const engine::RaycastHit& hit : physics.raycastAll(from, direction, reach)) {
        const engine::SceneObject* o = hit.object;
        while (o && o != &plane) o = o->parent();
        if (!o) return hit.distance;
    }
    return std::numeric_limits<float>::infinity();
}

bool alive(const engine::SceneObject& o) {
    if (!o.activeInHierarchy() || o.pendingDestroy()) return false;
    const auto* flight = o.getComponent<VolantisKit::FlightSystem>();
    return !flight || flight->HP > 0;
}

} // namespace

Vector3 AutoplayPilot::limitTurn(const Vector3& nose, const Vector3& wanted, float gain) {
    const float c = mathf::clamp(Vector3::dot(nose, wanted), -1.0f, 1.0f);
    const float angle = std::min(MaxTurnAngle * DegreesToRadians, gain * std::acos(c));
    Vector3 side = wanted - nose * c;
    // Straight behind every side is as good: go over the top.
    if (side.length() < 1e-3f) side = Vector3::up() - nose * Vector3::dot(nose, Vector3::up());
    if (side.length() < 1e-3f) side = Vector3::forward();
    return (nose * std::cos(angle) + side.normalized() * std::sin(angle)).normalized();
}

float AutoplayPilot::reachSeconds(float distance, float angleDegrees) {
    // About 60 degrees of turn a second, and a closing speed of about 70 units a second once it points there.
    return angleDegrees / 60.0f + std::max(0.0f, distance - 0.5f * GunRange) / 70.0f;
}

engine::SceneObject* AutoplayPilot::chooseTarget(engine::Engine& engine, engine::SceneObject& plane) {
    engine::SceneObject* current = target_.get();
    if (current && !alive(*current)) current = nullptr;
    const double now = engine.time().time();
    if (current && now < nextChoice_) return current;
    nextChoice_ = now + 0.5;
    VolantisKit::AIFinderPool* finder = VolantisKit::Volantis::AIPool.get();
    const VolantisKit::TargetCollector* list = finder ? finder->FindTargetTag(tags::Enemy) : nullptr;
    if (!list) return current;
    const Vector3 at = plane.transform().position();
    const Vector3 nose = plane.transform().forward();
    const auto cost = [&](const engine::SceneObject& o) {
        const Vector3 to = o.transform().position() - at;
        return reachSeconds(to.length(), Vector3::angle(nose, to));
    };
    engine::SceneObject* best = current;
    // A new target must be clearly sooner, or the pilot would swap back and forth between two.
    float bestCost = current ? 0.7f * cost(*current) : std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::SceneObject>& ref : list->Targets) {
        engine::SceneObject* o = ref.get();
        if (!o || o == current || !alive(*o)) continue;
        const float c = cost(*o);
        if (c < bestCost) {
            best = o;
            bestCost = c;
        }
    }
    return best;
}

void AutoplayPilot::fire(engine::SceneObject& plane, const Vector3& aim, float distance) {
    auto* weapons = plane.getComponent<WeaponController>();
    if (!weapons) return;
    const Vector3 to = aim - plane.transform().position();
    const float along = Vector3::dot(to, plane.transform().forward());
    if (along <= 0.0f) return;
    const float miss = std::sqrt(std::max(0.0f, to.sqrLength() - along * along));
    const auto ready = [&](int slot) {
        if (slot >= static_cast<int>(weapons->WeaponLists.size())) return false;
        const OrdnexWeaponSystem::WeaponLauncher* l =
            weapons->WeaponLists[static_cast<std::size_t>(slot)].get();
        return l && (l->InfinityAmmo || l->Ammo > 0);
    };
    if (distance < MissileRange && miss < 0.5f * distance) {
        // The homing weapons find their own way: anything roughly ahead will do.
        for (int slot : {WeaponController::UltimateSlot, WeaponController::NukeSlot})
            if (ready(slot)) weapons->LaunchWeapon(slot);
    }
    if (distance < RocketRange && miss < GunMiss && ready(WeaponController::RocketSlot))
        weapons->LaunchWeapon(WeaponController::RocketSlot);
    if (distance < GunRange && miss < GunMiss) weapons->LaunchWeapon(WeaponController::GunSlot);
    weapons->CurrentWeapon = WeaponController::GunSlot;
}

void AutoplayPilot::fly(engine::Engine& engine, engine::SceneObject& plane) {
    auto* flight = plane.getComponent<VolantisKit::FlightSystem>();
    if (!flight) return;
    flight->AutoPilot = true;
    flight->FollowTarget = true;
    const Vector3 at = plane.transform().position();
    const Vector3 nose = plane.transform().forward();
    const float speed = std::max(flight->VelocitySpeed, 1.0f);

    Vector3 wanted = nose;
    engine::SceneObject* target = chooseTarget(engine, plane);
    target_ = target;
    float distance = 0.0f;
    Vector3 aim;
    if (target) {
        aim = target->transform().position();
        const auto* body = target->getComponent<engine::RigidBody>();
        const Vector3 v = body ? body->velocity() : Vector3::zero();
        // Two rounds of the intercept: where the target is when rounds fired now reach it.
        for (int i = 0; i < 2; ++i)
            aim = target->transform().position() + v * (Vector3::distance(aim, at) / RoundSpeed);
        distance = Vector3::distance(aim, at);
        wanted = (aim - at).normalized();
        // Where the line of sight will be SightLead seconds on (the autopilot follows with a lag), so a
        // crossing target is led.
        const float dt = engine.time().deltaTime();
        if (target == lastTarget_.get() && dt > 0.0f) {
            const Vector3 sight = wanted + (wanted - lastSight_) * (SightLead / dt);
            lastSight_ = wanted;
            if (sight.length() > 1e-3f) wanted = sight.normalized();
        } else {
            lastSight_ = wanted;
        }
        lastTarget_ = target;
        if (distance > BoostBeyond && !flight->Boosting && flight->BoostCharge > 0.0f) flight->BoostStart();
        if (distance < 0.5f * BoostBeyond && flight->Boosting) flight->BoostStop();
    } else {
        if (flight->Boosting) flight->BoostStop();
        const auto* center = engine.activeScene().findFirst<VolantisKit::BattleCenter>();
        const Vector3 home = center ? center->transform().position() : Vector3::zero();
        if (Vector3::distance(home, at) > ReturnDistance) wanted = (home - at).normalized();
    }

    // The ground: met on the present path soon, or nearer below than the safe height, climb; low down, dive
    // only as steeply as the height allows.
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine);
    const float height = clearance(physics, plane, at, Vector3::down(), 2000.0f);
    const float ahead = clearance(physics, plane, at, nose, speed * LookAheadSeconds);
    if (height < SafeHeight || ahead < speed * LookAheadSeconds) {
        Vector3 level{nose.x, 0.0f, nose.z};
        if (level.length() < 1e-3f) level = Vector3::forward();
        wanted = (level.normalized() + Vector3::up()).normalized();
    } else if (wanted.y < 0.0f) {
        // Height over LookAheadSeconds of flight: the steepest dive that reaches the ground no sooner.
        const float steepest = -std::min(1.0f, (height - SafeHeight) / (speed * LookAheadSeconds));
        if (wanted.y < steepest) {
            Vector3 level{wanted.x, 0.0f, wanted.z};
            if (level.length() < 1e-3f) level = Vector3(nose.x, 0.0f, nose.z);
            const float flat = std::sqrt(1.0f - steepest * steepest);
            wanted = (level.normalized() * flat + Vector3::up() * steepest).normalized();
        }
    }

    flight->PositionTarget = at + limitTurn(nose, wanted, target ? AimGain : 1.0f) * SteerDistance;
    if (target) fire(plane, aim, distance);
}

} // namespace app
