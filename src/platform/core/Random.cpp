/*
 * Turns the raw 64-bit output of one generator into floats, integers, directions and rotations.
 * Each draw advances the shared state, so the order of calls decides what a seed reproduces.
 */
#include "platform/core/Random.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <utility>

namespace engine {

float Random::value() {
    // 24 random bits give every float in [0, 1) on an even grid, never 1.0.
    return static_cast<float>(gen_() >> 40) * (1.0f / 16777216.0f);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::rangeInclusive(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    // Widened to 64 bits because the full int range holds 4294967296 values, too many for an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection sampling keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = gen_();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

int Random::rangeExclusive(int lo, int hi) { return hi <= lo ? lo : rangeInclusive(lo, hi - 1); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (v.sqrLength() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        const float len = v.length();
        // A vector this short would magnify rounding errors when divided by its length, so it is
        // drawn again.
        if (len > 1e-3f) return v / len;
    }
}

Quaternion Random::rotation() {
    const float u1 = value();
    const float u2 = value() * 2.0f * mathf::Pi;
    const float u3 = value() * 2.0f * mathf::Pi;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    // The squares of a and b sum to 1 (u1 = 0.36 gives 0.8 and 0.6), so normalizing only removes
    // rounding error.
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

} // namespace engine
