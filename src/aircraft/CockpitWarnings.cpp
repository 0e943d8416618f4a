/*
 * Works out three warnings per frame from ray casts against fixed scenery and a scan of enemy
 * rockets, then drives a looping sound and a blinking or steady label from them. update() sets the
 * PullUp, LowAlt and MissileIncoming flags, and onGui() just draws what they say. Each flag has a
 * hold timer that keeps it on briefly after its cause ends. Pull-up takes precedence over low
 * altitude, so those two are not on together.
 */
#include "aircraft/CockpitWarnings.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"
#include "weapons/WeaponTags.h"

#include <cmath>
#include <limits>

using engine::Vector3;

namespace {
// Infinity makes the "less than limit" tests in update() false without a separate check for no
// hit.
constexpr float Never = std::numeric_limits<float>::infinity();

// The nearest hit on fixed scenery along a ray, or Never.
float nearestFixed(const engine::PhysicsWorld& physics, const Vector3& from, const Vector3& dir, float length) {
    // Takes the first hit without a rigid body, which relies on raycastAll giving hits nearest
    // first. Colliders with a body, such as the aircraft's own, are passed over.
    for (const engine::RaycastHit& hit : physics.raycastAll(from, dir, length))
        if (hit.collider && !hit.rigidBody) return hit.distance;
    return Never;
}
} // namespace

void CockpitWarnings::reflect(engine::Reflector& r) {
    r.field("PullUpSeconds", PullUpSeconds, {0.0f, 60.0f}).help("Warn when the path meets the ground within this many seconds");
    r.field("LowAltitude", LowAltitude, {0.0f, 1000.0f}).help("Low-altitude tone below this height above the ground");
    r.field("MissileRange", MissileRange, {0.0f, 10000.0f}).help("Enemy rockets closer than this can set off the missile warning");
    r.field("MissileAim", MissileAim, {-1.0f, 1.0f}).help("Cosine: how straight at the aircraft a rocket must fly");
    r.field("HoldSeconds", HoldSeconds, {0.0f, 10.0f}).help("A warning holds this long after its cause ends");
    r.field("PullUpSound", PullUpSound).help("Looping pull-up tone");
    r.field("LowSound", LowSound).help("Looping low-altitude tone");
    r.field("MissileSound", MissileSound).help("Looping missile tone");
    r.state("PullUp", PullUp).help("The pull-up warning is on");
    r.state("LowAlt", LowAlt).help("The low-altitude warning is on");
    r.state("MissileIncoming", MissileIncoming).help("The missile warning is on");
}

// At 100 units per second and a 5 second horizon the ray is 500 units long; a hit at 300 units
// gives 3 seconds. The speed check comes first because the direction is found by dividing by it.
float CockpitWarnings::timeToImpact(const engine::PhysicsWorld& physics, const Vector3& from,
                                    const Vector3& velocity, float horizon) {
    const float speed = velocity.length();
    if (speed <= 1e-3f || horizon <= 0.0f) return Never;
    const float d = nearestFixed(physics, from, velocity / speed, speed * horizon);
    return d == Never ? Never : d / speed;
}

float CockpitWarnings::heightAboveGround(const engine::PhysicsWorld& physics, const Vector3& from, float range) {
    return range > 0.0f ? nearestFixed(physics, from, Vector3::down(), range) : Never;
}

bool CockpitWarnings::missileNear() const {
    const Vector3 self = transform().position();
    for (engine::SceneObject* o : scene().findAllWithTag(tags::EnemyRocket)) {
        if (!o->activeInHierarchy()) continue;
        const Vector3 to = self - o->transform().position();
        const float d = to.length();
        // The lower bound keeps the division by d on the next line away from zero.
        if (d > MissileRange || d < 1e-3f) continue;
        // Compares the rocket's heading with the direction from it to the aircraft. The default
        // 0.9 accepts rockets pointing within about 26 degrees of the aircraft; one flying away
        // gives a negative value.
        if (Vector3::dot(to / d, o->transform().forward()) >= MissileAim) return true;
    }
    return false;
}

// Acts just on a change between playing and silent, so update() can call it every frame without
// restarting the loop.
void CockpitWarnings::sound(engine::SoundSource* source, bool on) {
    if (!source) return;
    if (on && !source->isPlaying()) {
        source->loop = true;
        source->play();
    } else if (!on && source->isPlaying()) {
        source->stop();
    }
}

void CockpitWarnings::update() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return; // paused: the warnings keep their state
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine());
    const Vector3 at = transform().position();
    const engine::RigidBody* body = object().getComponent<engine::RigidBody>();
    const Vector3 velocity = body ? body->velocity() : Vector3::zero();
    // Refills the timer while the cause lasts and runs it down afterwards. With HoldSeconds at
    // 0.6, a cause that ends leaves its warning on for about 0.6 seconds more.
    auto held = [&](bool now, float& timer) {
        timer = now ? HoldSeconds : std::max(0.0f, timer - dt);
        return now || timer > 0.0f;
    };
    PullUp = held(timeToImpact(physics, at, velocity, PullUpSeconds) < PullUpSeconds, pullUpHeld_);
    // While PullUp is on, && skips held(), so lowHeld_ stands still and the low-altitude tone and
    // label stay off.
    LowAlt = !PullUp && held(heightAboveGround(physics, at, LowAltitude) < LowAltitude, lowHeld_);
    MissileIncoming = held(missileNear(), missileHeld_);
    sound(PullUpSound.get(), PullUp);
    sound(LowSound.get(), LowAlt);
    sound(MissileSound.get(), MissileIncoming);
}

void CockpitWarnings::onGui() {
    if (!PullUp && !MissileIncoming && !LowAlt) return;
    engine::Overlay& overlay = engine::Overlay::of(engine());
    overlay.pushTransform();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    overlay.scaleMarks({w / 2, h / 2});
    // Blinking at 3 Hz on the game clock (a paused game holds it).
    const bool lit = std::fmod(time().time() * 3.0, 1.0) < 0.6;
    overlay.setLabelAlignment(engine::TextAnchor::MiddleCenter);
    // Lit for 0.2 of every 0.33 seconds. In the dark part the else branch is tested, but LowAlt is
    // false while PullUp is on, so no other label flashes up between blinks.
    if (PullUp && lit) {
        overlay.setTint(engine::Color(1.0f, 0.15f, 0.1f, 1.0f));
        overlay.drawLabel(engine::Rect(w / 2 - 150, h / 2 - 130, 300, 40), "PULL UP");
    } else if (LowAlt) {
        overlay.setTint(engine::Color(1.0f, 0.85f, 0.2f, 0.9f));
        overlay.drawLabel(engine::Rect(w / 2 - 150, h / 2 - 130, 300, 40), "LOW ALTITUDE");
    }
    if (MissileIncoming && lit) {
        overlay.setTint(engine::Color(1.0f, 0.5f, 0.1f, 1.0f));
        overlay.drawLabel(engine::Rect(w / 2 - 150, h / 2 + 100, 300, 40), "MISSILE");
    }
    overlay.popTransform();
}
