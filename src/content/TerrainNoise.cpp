/*
 * Repeatable terrain noise: the seed and a cell corner's integer coordinates are hashed to a fixed
 * number, value() blends the four corners around a point, and fractal() sums ever finer copies of
 * that blend. The seed is the only state, so calls may come in any order.
 */
#include "content/TerrainNoise.h"

#include <cmath>

namespace content {

float TerrainNoise::lattice(std::int32_t x, std::int32_t z) const {
    // A small integer hash (lowbias32 style): well mixed and the same on every machine.
    std::uint32_t h =
        seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(z) * 0xd8163841u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly: 0 maps to -1 and 0xffffff (16777215) to 1.
    return static_cast<float>(h & 0xffffffu) / 8388607.5f - 1.0f;
}

float TerrainNoise::value(float x, float z) const {
    // floor rather than a plain cast, so that -0.25 lies in cell -1 with tx 0.75 instead of
    // sharing cell 0.
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    const float tx = x - fx, tz = z - fz;
    // Quintic fade keeps slopes continuous across cells, so the terrain has no creases.
    auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
    const float u = fade(tx), v = fade(tz);
    const float a = lattice(ix, iz), b = lattice(ix + 1, iz);
    const float c = lattice(ix, iz + 1), d = lattice(ix + 1, iz + 1);
    const float top = a + (b - a) * u;
    const float bottom = c + (d - c) * u;
    return top + (bottom - top) * v;
}

float TerrainNoise::fractal(float x, float z, int octaves, float persistence) const {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // The shift per octave keeps the octaves from all reading the same corner at the origin.
        sum += value(x * frequency + 17.0f * i, z * frequency - 31.0f * i) * amplitude;
        norm += amplitude;
        amplitude *= persistence;
        frequency *= 2.0f;
    }
    // Three octaves at persistence 0.5 divide by 1.75; zero octaves leave norm at 0 and give 0.
    return norm > 0.0f ? sum / norm : 0.0f;
}

} // namespace content
