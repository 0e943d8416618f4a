#pragma once

#include <cstdint>

namespace content {

// Smooth, repeatable 2D noise for terrain: value noise on an integer lattice, summed over octaves.
class TerrainNoise {
public:
    explicit TerrainNoise(std::uint32_t seed) : seed_(seed) {}

    // Noise at (x, z), in about [-1, 1]; one lattice cell per unit.
    float value(float x, float z) const;
    // Octaves of value(), each at twice the frequency and `persistence` times the amplitude of the one
    // before; normalised back to about [-1, 1].
    float fractal(float x, float z, int octaves, float persistence = 0.5f) const;

private:
    float lattice(std::int32_t x, std::int32_t z) const;
    std::uint32_t seed_;
};

// 0 below `from`, 1 above `to`, and an ease-in/ease-out curve between: soft edges for bands of colour and
// terrace risers.
inline float smoothBand(float from, float to, float x) {
    float t = (x - from) / (to - from);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace content
