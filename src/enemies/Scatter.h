#pragma once

#include "platform/core/Random.h"

namespace VolantisKit {

// A spawner's offset along one axis: an integer in [-r, r - 1]; no scatter (and no draw) when r is not
// positive.
inline float scatter(engine::Random& random, int r) {
    return r > 0 ? static_cast<float>(random.rangeInclusive(-r, r - 1)) : 0.0f;
}

} // namespace VolantisKit
