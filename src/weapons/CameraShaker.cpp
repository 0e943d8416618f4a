/*
 * Turns a fading shake strength into an oscillating offset. start() puts the component in the
 * CameraEffects slot, through which CameraEffectComponent reads ShakeMagnitude and PositionShaker.
 */
#include "weapons/CameraShaker.h"

#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"
#include "weapons/CameraEffects.h"

#include <cmath>

namespace OrdnexWeaponSystem {

namespace {
constexpr float DecayRate = 5.0f;    // per second, towards rest
constexpr double Oscillation = 80.0; // radians per second of game clock
} // namespace

void CameraShaker::reflect(engine::Reflector& r) {
    r.field("PositionShaker", PositionShaker).help("Where the last shake came from");
    r.field("ShakeMagnitude", ShakeMagnitude).help("Shake offset now");
    r.field("forcePower", forcePower).help("Shake strength now, dying away");
}

void CameraShaker::start() { CameraEffects::Shaker = this; }

void CameraShaker::update() {
    // At 60 frames a second the factor is 5 / 60, so about 8% of the strength goes each frame.
    forcePower = engine::Vector3::lerp(forcePower, {}, DecayRate * time().deltaTime());
    // The product is computed in double, which keeps the phase accurate when the clock is large.
    ShakeMagnitude = forcePower * static_cast<float>(std::cos(time().time() * Oscillation));
}

} // namespace OrdnexWeaponSystem
