/*
 * Shapes raw pad, key and mouse input into stick deflections: pad is a pure function, key steps a
 * value the caller keeps, and MouseStick holds its own deflection, pushed by motion and drained by
 * update.
 */
#include "platform/input/StickResponse.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 StickResponse::pad(Vector2 raw, float deadZone, float curve) {
    const float length = raw.length();
    if (length <= deadZone || length <= 0.0f) return {};
    // With dead zone 0.2 and curve 2, length 0.6 gives travel 0.5 and shaped 0.25; the direction
    // is kept.
    const float travel = std::min(1.0f, (length - deadZone) / std::max(1e-6f, 1.0f - deadZone));
    const float shaped = std::pow(travel, std::max(0.1f, curve));
    return raw * (shaped / length);
}

float StickResponse::key(float value, float target, float rise, float fall, float dt) {
    dt = std::max(0.0f, dt);
    // Moving away from the centre in the direction of the target rises; anything else falls first.
    const bool rising = target != 0.0f && value * target >= 0.0f && std::abs(value) < std::abs(target);
    if (rising) {
        const float step = rise * dt;
        return target > 0.0f ? std::min(target, value + step) : std::max(target, value - step);
    }
    const float step = fall * dt;
    // Both branches stop at the target, so a long step cannot overshoot it.
    if (value > target) return std::max(target, value - step);
    return std::min(target, value + step);
}

void MouseStick::move(float dx, float dy) {
    if (range_ <= 0.0f) return;
    deflection_ = Vector2::clampLength(deflection_ + Vector2{dx, -dy} / range_, 1.0f);
}

void MouseStick::update(float dt) {
    if (returnTime_ <= 0.0f) {
        deflection_ = {};
        return;
    }
    // Exponential decay: after returnTime_ about 37% is left, whatever the frame rate.
    deflection_ *= std::exp(-std::max(0.0f, dt) / returnTime_);
    if (deflection_.sqrLength() < 1e-8f) deflection_ = {};
}

} // namespace engine
