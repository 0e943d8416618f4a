#include "content/TerrainMesh.h"

#include "content/MeshBuilder.h"
#include "content/TerrainNoise.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <cstdint>

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

struct Ground {
    float height; // relative to the peak, 0..1 above water
    float slope;  // 0 flat .. 1 vertical
    float depth;  // below the water level, relative to the peak; 0 on land
};

Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }

// Bands of colour for each theme. Soft edges between bands keep the flat-shaded cells from flickering
// between two colours.
Color groundColor(TerrainTheme theme, const Ground& g) {
    const float steep = smoothBand(0.3f, 0.5f, g.slope);
    switch (theme) {
    case TerrainTheme::Woodlands: {
        const Color grass{0.36f, 0.56f, 0.2f}, forest{0.15f, 0.35f, 0.13f}, rock{0.43f, 0.4f, 0.34f};
        Color c = mix(grass, forest, smoothBand(0.25f, 0.4f, g.height));
        c = mix(c, rock, smoothBand(0.75f, 0.9f, g.height));
        return mix(c, rock, steep);
    }
    case TerrainTheme::Desert: {
        const Color trough{0.78f, 0.58f, 0.35f}, sand{0.88f, 0.73f, 0.46f}, crest{0.95f, 0.83f, 0.58f},
            stone{0.6f, 0.4f, 0.27f};
        Color c = mix(trough, sand, smoothBand(0.1f, 0.35f, g.height));
        c = mix(c, crest, smoothBand(0.5f, 0.8f, g.height));
        return mix(c, stone, smoothBand(0.45f, 0.65f, g.slope));
    }
    case TerrainTheme::LonelyIsland: {
        const Color deep{0.45f, 0.5f, 0.45f}, shallow{0.78f, 0.72f, 0.52f}, beach{0.92f, 0.85f, 0.62f},
            jungle{0.18f, 0.48f, 0.16f}, rock{0.46f, 0.42f, 0.36f};
        if (g.depth > 0.0f) return mix(shallow, deep, smoothBand(0.0f, 0.25f, g.depth));
        Color c = mix(beach, jungle, smoothBand(0.03f, 0.08f, g.height));
        c = mix(c, rock, smoothBand(0.7f, 0.85f, g.height));
        return mix(c, rock, steep);
    }
    case TerrainTheme::Alpine: {
        const Color meadow{0.32f, 0.52f, 0.22f}, pines{0.13f, 0.28f, 0.14f}, rock{0.5f, 0.48f, 0.46f},
            snow{0.95f, 0.96f, 0.98f};
        Color c = mix(meadow, pines, smoothBand(0.15f, 0.28f, g.height));
        c = mix(c, rock, std::max(steep, smoothBand(0.4f, 0.5f, g.height)));
        // Snow lies on the high ground unless it is too steep to hold it.
        const float snowLine = smoothBand(0.55f, 0.65f, g.height) * (1.0f - 0.7f * steep);
        return mix(c, snow, std::max(snowLine, smoothBand(0.85f, 0.9f, g.height)));
    }
    case TerrainTheme::Arctic: {
        const Color ice{0.68f, 0.84f, 0.95f}, snow{0.94f, 0.96f, 1.0f}, rock{0.5f, 0.55f, 0.63f};
        const Color c = mix(ice, snow, smoothBand(0.02f, 0.06f, g.height));
        return mix(c, rock, steep);
    }
    case TerrainTheme::Asia: {
        const Color mud{0.45f, 0.4f, 0.3f}, paddy{0.42f, 0.66f, 0.26f}, hill{0.2f, 0.45f, 0.2f},
            earth{0.55f, 0.42f, 0.3f};
        if (g.depth > 0.0f) return mud;
        const Color c = mix(paddy, hill, smoothBand(0.55f, 0.75f, g.height));
        return mix(c, earth, steep);
    }
    }
    return Color::white();
}

// A small repeatable brightness change per cell, so neighbouring cells of one band are told apart.
float cellJitter(int x, int z) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9e3779b1u ^ static_cast<std::uint32_t>(z) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return 0.96f + 0.08f * static_cast<float>(h & 0xffffu) / 65535.0f;
}

} // namespace

std::shared_ptr<engine::Mesh> buildTerrainMesh(const TerrainGrid& grid, TerrainTheme theme, float peak,
                                               std::optional<float> waterLevel, std::string name) {
    const int n = grid.samples;
    const float cell = grid.size / static_cast<float>(n - 1);
    const float top = std::max(1e-3f, peak);
    auto point = [&](int x, int z) {
        const std::size_t k =
            static_cast<std::size_t>(z) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
        const float h = k < grid.heights->size() ? (*grid.heights)[k] : 0.0f;
        return grid.offset + Vector3(x * cell - 0.5f * grid.size, h, z * cell - 0.5f * grid.size);
    };
    MeshBuilder b;
    auto add = [&](Vector3 p, Vector3 q, Vector3 r, int x, int z) {
        const Vector3 normal = Vector3::cross(q - p, r - p).normalized();
        const float mean = (p.y + q.y + r.y) / 3.0f - grid.offset.y;
        const float base = waterLevel.value_or(0.0f);
        const Ground g{engine::mathf::clamp01((mean - base) / top), 1.0f - std::fabs(normal.y),
                       waterLevel ? std::max(0.0f, (base - mean) / top) : 0.0f};
        Color c = groundColor(theme, g) * cellJitter(x, z);
        c.a = 1.0f;
        b.triangle(p, q, r, c);
    };
    for (int z = 0; z + 1 < n; ++z) {
        for (int x = 0; x + 1 < n; ++x) {
            const Vector3 a = point(x, z), bx = point(x + 1, z), bz = point(x, z + 1),
                          d = point(x + 1, z + 1);
            // Split from (x+1, z) to (x, z+1), as the collider does; both wound clockwise seen from above.
            add(a, bz, bx, x, z);
            add(bx, bz, d, x, z);
        }
    }
    return b.build(std::move(name));
}

std::shared_ptr<engine::Mesh> buildWaterMesh(const TerrainGrid& grid, TerrainTheme theme, float level,
                                             std::string name) {
    const Color water = theme == TerrainTheme::Asia ? Color{0.25f, 0.5f, 0.55f} : Color{0.1f, 0.36f, 0.58f};
    MeshBuilder b;
    // Eight by eight tiles over three times the terrain's width, so fog shades it smoothly to the horizon.
    const int tiles = 8;
    const float extent = 1.5f * grid.size;
    const float step = 2.0f * extent / tiles;
    for (int z = 0; z < tiles; ++z) {
        for (int x = 0; x < tiles; ++x) {
            auto p = [&](int i, int k) {
                return grid.offset + Vector3(-extent + i * step, level, -extent + k * step);
            };
            Color c = water * (0.97f + 0.03f * static_cast<float>((x + z) % 2));
            c.a = 1.0f;
            b.triangle(p(x, z), p(x, z + 1), p(x + 1, z), c);
            b.triangle(p(x + 1, z), p(x, z + 1), p(x + 1, z + 1), c);
        }
    }
    return b.build(std::move(name));
}

} // namespace content
