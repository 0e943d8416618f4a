#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <random>

namespace engine {

// The engine-wide random generator, seedable for reproducible runs.
class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}

    void seed(std::uint64_t s) { gen_.seed(s); }

    // Uniform in [0, 1).
    float value();
    // Uniform in [lo, hi) (a degenerate range returns lo).
    float range(float lo, float hi);
    // Uniform over lo..hi with both ends included; arguments in either order.
    int rangeInclusive(int lo, int hi);
    // Uniform over lo..hi-1, the usual half-open draw; hi <= lo returns lo.
    int rangeExclusive(int lo, int hi);
    bool chance(float probability) { return value() < probability; }
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    // Uniform over all orientations (three uniform draws mapped onto the unit quaternions).
    Quaternion rotation();

private:
    std::mt19937_64 gen_;
};

} // namespace engine
