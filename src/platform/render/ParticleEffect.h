#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

// A particle burst or stream (explosions, smoke trails) of camera-facing billboards. A non-looping effect
// ends `duration` game seconds after play(); particles already out live their lifetime, so an effect can be
// visible after it stopped playing. Particles live in world space: moving the object does not drag them.
// Simulation runs in update() in every build (headless too); only the GL backend draws.
class ParticleEffect : public Component {
    VOLANTIS_COMPONENT(ParticleEffect)
public:
    struct Particle {
        Vector3 position; // world
        Vector3 velocity; // world, units per second
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    static constexpr int MaxParticlesLimit = 1000;

    bool playOnAwake = false;
    bool loop = false;
    float duration = 1.0f;

    float emissionRate = 0.0f; // particles per second while playing
    int burstCount = 0;        // particles emitted at once by play()
    float lifetime = 1.0f;     // seconds
    float startSpeed = 5.0f;   // units per second along the emission direction
    float spread = 180.0f;     // cone angle (degrees) around the object's forward; 360 emits all round
    float startSize = 1.0f;    // billboard edge, world units
    float endSize = 1.0f;
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f; // times standard gravity (9.81 down)
    bool additive = false;        // add light instead of blending over (fire, flashes)
    int maxParticles = 200;       // per effect; further emission is dropped (at most MaxParticlesLimit)

    // Does nothing on an inactive or disabled effect. Playing again restarts it (and bursts again).
    void play();
    // Always allowed; recorded even when the effect was not playing. Stops emission; live particles finish.
    void stop();
    // Drops every live particle.
    void clear() { particles_.clear(); }

    bool isPlaying() const { return playing_; }
    // Playing, or particles still out.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int playCount() const { return playCount_; }
    int stopCount() const { return stopCount_; }

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    void reflect(Reflector& r) override;
    void onEnable() override;  // plays when playOnAwake
    void onDisable() override; // ends the effect without counting a stop; drops its particles
    void update() override;

private:
    void emit(int count);
    float random01();

    bool playing_ = false;
    double startedAt_ = 0.0; // game clock at play()
    int playCount_ = 0;
    int stopCount_ = 0;
    float emitCarry_ = 0.0f; // fraction of a particle owed by the emission rate
    std::uint32_t rng_ = 0;  // own generator: effects must not shift the game's random sequence
    std::vector<Particle> particles_;
};

} // namespace engine
