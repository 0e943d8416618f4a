/*
 * Simulates one effect's particles on the game clock. Playing emits a burst, then each update ages
 * and moves the live particles before adding new ones at the emission rate. Both paths go through
 * one emitter, which enforces the particle cap and draws directions from the effect's own
 * generator. Stopping ends emission only, while disabling also drops the particles.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/Messages.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float StandardGravity = 9.81f;

// Each effect gets its own stream; seeds differ per effect but repeat from run to run.
std::uint32_t nextSeed() {
    static std::uint32_t counter = 0;
    // The counter step and mixing spread consecutive counts into unrelated-looking seeds.
    std::uint32_t z = ++counter * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // Zero must not come out: xorshift would stay at zero, and random01() reads a zero state as
    // unseeded.
    return z != 0 ? z : 0x6D2B79F5u;
}
} // namespace

// Live particles from an earlier play stay and count against the cap, so a replayed burst may be
// cut short. The carry is reset so that no owed fraction leaks into the new run.
void ParticleEffect::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = time().time();
    emitCarry_ = 0.0f;
    ++playCount_;
    emit(burstCount);
}

void ParticleEffect::stop() {
    playing_ = false;
    ++stopCount_;
}

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
    playing_ = false;
    particles_.clear();
}

float ParticleEffect::sizeOf(const Particle& p) const {
    // Goes from 0 at birth to 1 at death: age 0.5 of 2 seconds gives 0.25, so sizes 1 to 3 yield
    // 1.5. A lifetime of zero or less takes the end value, avoiding the division.
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return mathf::lerp(startSize, endSize, t);
}

Color ParticleEffect::colorOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return Color::lerp(startColor, endColor, t);
}

void ParticleEffect::update() {
    const float dt = time().deltaTime();

    // Age and move the live particles; those past their lifetime go.
    const Vector3 gravity = Vector3::down() * (StandardGravity * gravityModifier);
    // Velocity is updated before position, so this frame's gravity already affects the move.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Comes after the ageing step, so particles still out finish their lives once emission has
    // stopped.
    if (!playing_) return;
    if (emissionRate > 0.0f) {
        // Carries the fraction between frames, or low rates would never emit: 50 a second at 0.03
        // s owes 1.5, emits 1 and keeps 0.5; the next frame reaches 2.
        emitCarry_ += emissionRate * dt;
        const float whole = std::floor(emitCarry_);
        emitCarry_ -= whole;
        emit(static_cast<int>(whole));
    }
    // A looping effect skips the duration check and emits until it is stopped or disabled.
    if (loop) return;
    // The clock is a double sum of frame times; a hair of slack lets ten 0.1 s frames end a 1 s effect.
    if (time().time() - startedAt_ + 1e-6 >= duration) playing_ = false;
}

void ParticleEffect::emit(int count) {
    const int cap = std::clamp(maxParticles, 0, MaxParticlesLimit);
    // The room left can be negative if maxParticles was lowered while particles were out; the
    // check below then emits nothing.
    count = std::min(count, cap - particleCount());
    if (count <= 0 || lifetime <= 0.0f) return;

    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    // Directions uniform over the spherical cap of half-angle spread / 2 around forward.
    const float halfAngle = mathf::clamp(spread, 0.0f, 360.0f) * 0.5f * mathf::Deg2Rad;
    // Spread 180 gives a minimum cosine of 0, a hemisphere; 360 gives -1, the whole sphere.
    const float minCos = std::cos(halfAngle);
    for (int i = 0; i < count; ++i) {
        // Equal steps in cosine cover equal areas of a sphere; picking the angle evenly instead
        // would crowd particles around forward.
        const float cosTheta = 1.0f - random01() * (1.0f - minCos);
        // Rounding may push the difference just below zero, which would make the root NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random01() * 2.0f * std::numbers::pi_v<float>;
        const Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

// Seeds itself on first use, so an effect that never emits takes no seed from the shared counter.
float ParticleEffect::random01() {
    if (rng_ == 0) rng_ = nextSeed();
    // xorshift32: small, fast and plenty for scattering sparks.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEffect::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("playOnAwake", playOnAwake).help("Play when enabled");
    r.field("loop", loop).help("Play again when the duration ends");
    r.field("duration", duration).help("Seconds it emits after play");
    r.field("emissionRate", emissionRate).help("Particles a second while playing");
    r.field("burstCount", burstCount).help("Particles emitted at once by play");
    r.field("lifetime", lifetime).help("Seconds a particle lives");
    r.field("startSpeed", startSpeed).help("Particle speed along its emission direction, units a second");
    r.field("spread", spread).help("Cone angle round the object's forward, degrees; 360 emits all round");
    r.field("startSize", startSize).help("Particle edge at birth, world units");
    r.field("endSize", endSize).help("Particle edge at the end of its life, world units");
    r.field("startColor", startColor).help("Particle colour at birth");
    r.field("endColor", endColor).help("Particle colour at the end of its life");
    r.field("gravityModifier", gravityModifier).help("Times standard gravity pulling the particles down");
    r.field("additive", additive).help("Add light instead of blending over (fire, flashes)");
    r.field("maxParticles", maxParticles).help("Most particles alive at once; further emission is dropped");
    r.method(engine::msgs::Play, &ParticleEffect::play);
    r.method(engine::msgs::Stop, &ParticleEffect::stop);
}

} // namespace engine
