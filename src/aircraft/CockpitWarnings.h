#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class PhysicsWorld;
}

// The aircraft's warnings, heard and shown: "PULL UP" when the present path meets the ground within a few
// seconds, a low-altitude tone when close above it, and "MISSILE" while an enemy rocket flies at the
// aircraft. Each warning plays its looping source while it holds and for a moment after, so it does not
// flicker on and off at its edge.
class CockpitWarnings : public engine::Component {
    VOLANTIS_COMPONENT(CockpitWarnings)
public:
    void reflect(engine::Reflector& r) override;
    void update() override;
    void onGui() override;

    // Seconds until something at `from` moving at `velocity` meets fixed scenery (a collider without a
    // rigid body: ground, hills, buildings) on its straight path, looked for up to `horizon` seconds ahead;
    // infinity when it meets nothing in that time or does not move.
    static float timeToImpact(const engine::PhysicsWorld& physics, const engine::Vector3& from,
                              const engine::Vector3& velocity, float horizon);
    // Height above fixed scenery straight below, up to `range`; infinity when there is none that close.
    static float heightAboveGround(const engine::PhysicsWorld& physics, const engine::Vector3& from, float range);

    float PullUpSeconds = 5.0f;
    float LowAltitude = 40.0f;
    float MissileRange = 600.0f;
    float MissileAim = 0.9f; // cosine: how straight at the aircraft a rocket must fly to count
    float HoldSeconds = 0.6f;
    engine::Ref<engine::SoundSource> PullUpSound;
    engine::Ref<engine::SoundSource> LowSound;
    engine::Ref<engine::SoundSource> MissileSound;

    bool PullUp = false;
    bool LowAlt = false;
    bool MissileIncoming = false;

private:
    bool missileNear() const;
    static void sound(engine::SoundSource* source, bool on);

    float pullUpHeld_ = 0.0f;
    float lowHeld_ = 0.0f;
    float missileHeld_ = 0.0f;
};
