#pragma once

#include <algorithm>
#include <cmath>

namespace engine::mathf {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
// Vectors no longer than this count as zero (normalising them gives the zero vector).
constexpr float Epsilon = 1e-5f;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// Where v lies between a and b, as a fraction in [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

// t wrapped into [0, length).
inline float repeat(float t, float length) {
    const float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (e.g. a tiny negative t); that is the start of the next turn.
    return (r >= length || r < 0.0f) ? 0.0f : r;
}

// Shortest signed difference from angle a to angle b, in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Blends from -> to with an ease-in/ease-out curve (3t^2 - 2t^3); t clamped to [0, 1].
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// Equality with a tolerance relative to the larger magnitude, and a small absolute floor near zero.
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

} // namespace engine::mathf
