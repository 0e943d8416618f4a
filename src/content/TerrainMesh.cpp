#include "content/TerrainMesh.h"

#include "content/MeshBuilder.h"
#include "content/TerrainNoise.h"
#include "platform/math/Mathf.h"

#include <algorithm>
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

// Broad patches: fields, clearings and scree are a little lighter or darker than the band around them.
Color patched(Color c, TerrainTheme theme, float patch) {
    const float shade = 0.8f + 0.34f * patch;
    c = c * shade;
    if (theme == TerrainTheme::Woodlands || theme == TerrainTheme::Asia) {
        // Drier, yellower grass in some patches.
        c = mix(c, Color{c.r * 1.25f, c.g * 1.08f, c.b * 0.7f}, smoothBand(0.6f, 0.9f, patch) * 0.6f);
    }
    c.a = 1.0f;
    return c;
}

Color colourAt(const GroundLook& look, const TerrainNoise& noise, float x, float z, float height,
               Vector3 normal) {
    const float top = std::max(1e-3f, look.peak);
    const float base = look.waterLevel.value_or(0.0f);
    const Ground g{engine::mathf::clamp01((height - base) / top), 1.0f - std::fabs(normal.y),
                   look.waterLevel ? std::max(0.0f, (base - height) / top) : 0.0f};
    const float patch = 0.5f + 0.5f * noise.fractal(x / 170.0f + 31.0f, z / 170.0f - 13.0f, 3);
    return patched(groundColor(look.theme, g), look.theme, patch);
}

// Normal of a height field from the slopes either side of a point.
Vector3 fieldNormal(float left, float right, float back, float front, float span) {
    return Vector3(left - right, span, back - front).normalized();
}

} // namespace

std::shared_ptr<engine::Mesh> buildTerrainMesh(const TerrainGrid& grid, const GroundLook& look,
                                               std::string name) {
    const int n = grid.samples;
    const float cell = grid.size / static_cast<float>(n - 1);
    const TerrainNoise noise(look.seed);
    auto heightAt = [&](int x, int z) {
        x = std::clamp(x, 0, n - 1);
        z = std::clamp(z, 0, n - 1);
        const std::size_t k =
            static_cast<std::size_t>(z) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
        return k < grid.heights->size() ? (*grid.heights)[k] : 0.0f;
    };
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->surface = engine::MeshSurface::Ground;
    const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    mesh->positions.reserve(count);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            mesh->positions.push_back(grid.offset + Vector3(x * cell - 0.5f * grid.size, heightAt(x, z),
                                                            z * cell - 0.5f * grid.size));
    mesh->indices.reserve(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1) * 6);
    for (int z = 0; z + 1 < n; ++z) {
        for (int x = 0; x + 1 < n; ++x) {
            const auto a = static_cast<std::uint32_t>(z * n + x), bx = a + 1,
                       bz = a + static_cast<std::uint32_t>(n), d = bz + 1;
            // Split from (x+1, z) to (x, z+1), as the collider does; both wound clockwise seen from above.
            mesh->indices.insert(mesh->indices.end(), {a, bz, bx, bx, bz, d});
        }
    }
    // Smooth normals from the triangles round each point, then colours by height and slope there.
    computeBounds(*mesh);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = mesh->positions[i] - grid.offset;
        mesh->colors[i] = colourAt(look, noise, p.x, p.z, p.y, mesh->normals[i]);
    }
    return mesh;
}

std::vector<std::shared_ptr<engine::Mesh>> splitTerrainMesh(const engine::Mesh& ground, int samples,
                                                            int tiles, const std::string& name) {
    const int cells = samples - 1;
    tiles = std::clamp(tiles, 1, std::max(1, cells));
    std::vector<std::shared_ptr<engine::Mesh>> out;
    for (int tz = 0; tz < tiles; ++tz) {
        for (int tx = 0; tx < tiles; ++tx) {
            const int x0 = tx * cells / tiles, x1 = (tx + 1) * cells / tiles;
            const int z0 = tz * cells / tiles, z1 = (tz + 1) * cells / tiles;
            auto tile = std::make_shared<engine::Mesh>();
            tile->name = name + "_tile_" + std::to_string(tx) + "_" + std::to_string(tz);
            tile->surface = ground.surface;
            const int across = x1 - x0 + 1;
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t k = static_cast<std::size_t>(z) * static_cast<std::size_t>(samples) +
                                          static_cast<std::size_t>(x);
                    tile->positions.push_back(ground.positions[k]);
                    tile->normals.push_back(ground.normals[k]);
                    tile->colors.push_back(ground.colors[k]);
                }
            for (int z = 0; z < z1 - z0; ++z)
                for (int x = 0; x < x1 - x0; ++x) {
                    const auto a = static_cast<std::uint32_t>(z * across + x), bx = a + 1,
                               bz = a + static_cast<std::uint32_t>(across), d = bz + 1;
                    tile->indices.insert(tile->indices.end(), {a, bz, bx, bx, bz, d});
                }
            computeBounds(*tile);
            out.push_back(std::move(tile));
        }
    }
    return out;
}

std::shared_ptr<engine::Mesh> buildHorizonMesh(const TerrainGrid& grid, const GroundLook& look,
                                               const HeightFunction& height, float outerSize, float cell,
                                               std::string name) {
    const float inner = 0.5f * grid.size;
    const int fine = grid.samples - 1;
    const float fineCell = grid.size / static_cast<float>(fine);
    // Coarse cells: a whole number of fine cells, and a whole number of them from the inner edge outwards.
    // Never more than MaxHorizonRing coarse cells from the inner edge out: a wide ring gets coarser cells
    // rather than a mesh that cannot be held.
    constexpr float MaxHorizonRing = 256.0f;
    const float ringWidth = std::max(0.0f, 0.5f * outerSize - inner);
    const float wanted = std::max({cell, fineCell, ringWidth / MaxHorizonRing});
    const int stride = std::max(1, static_cast<int>(std::lround(std::min(wanted / fineCell, 1.0e6f))));
    const float coarse = fineCell * static_cast<float>(stride);
    const int ringCells = std::max(1, static_cast<int>(std::ceil((0.5f * outerSize - inner) / coarse)));
    const int innerCells = fine / stride; // coarse cells across the inner square (whole ones)
    const bool aligned = innerCells * stride == fine;
    const int across = innerCells + 2 * ringCells;
    const float start = -inner - static_cast<float>(ringCells) * coarse;
    const TerrainNoise noise(look.seed);

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->surface = engine::MeshSurface::Ground;
    auto vertex = [&](float x, float z, float dropBy) {
        const float h = height(x, z);
        const float e = 0.5f * coarse;
        const Vector3 normal =
            fieldNormal(height(x - e, z), height(x + e, z), height(x, z - e), height(x, z + e), 2.0f * e);
        mesh->positions.push_back(grid.offset + Vector3(x, h - dropBy, z));
        mesh->normals.push_back(normal);
        mesh->colors.push_back(colourAt(look, noise, x, z, h, normal));
        return static_cast<std::uint32_t>(mesh->positions.size() - 1);
    };
    // The coarse grid's points, shared by the cells round them.
    const int points = across + 1;
    std::vector<std::uint32_t> index(static_cast<std::size_t>(points) * static_cast<std::size_t>(points),
                                     UINT32_MAX);
    auto point = [&](int i, int k) {
        std::uint32_t& slot = index[static_cast<std::size_t>(k) * static_cast<std::size_t>(points) +
                                    static_cast<std::size_t>(i)];
        if (slot == UINT32_MAX)
            slot =
                vertex(start + static_cast<float>(i) * coarse, start + static_cast<float>(k) * coarse, 0.0f);
        return slot;
    };
    // A triangle turned to face up (clockwise seen from above).
    auto upward = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = mesh->positions[a], pb = mesh->positions[b], pc = mesh->positions[c];
        if (Vector3::cross(pb - pa, pc - pa).y < 0.0f) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    // A cell against the playable ground: its inner side runs through every fine edge point, so the two
    // meet without a crack. `o0`, `o1` are its outer corners; the inner side starts at (x, z) next to `o0`
    // and steps by (dx, dz).
    auto stitched = [&](std::uint32_t o0, std::uint32_t o1, float x, float z, float dx, float dz) {
        std::vector<std::uint32_t> f;
        for (int s = 0; s <= stride; ++s)
            f.push_back(vertex(x + dx * static_cast<float>(s) * fineCell,
                               z + dz * static_cast<float>(s) * fineCell, 0.0f));
        const int half = stride / 2;
        for (int s = 0; s < stride; ++s)
            upward(f[static_cast<std::size_t>(s)], f[static_cast<std::size_t>(s) + 1], s < half ? o0 : o1);
        upward(f[static_cast<std::size_t>(half)], o1, o0);
    };
    const int first = ringCells, last = ringCells + innerCells; // inner cells are first .. last - 1
    auto coord = [&](int i) { return start + static_cast<float>(i) * coarse; };
    for (int k = 0; k < across; ++k) {
        for (int i = 0; i < across; ++i) {
            const bool insideX = i >= first && i < last;
            const bool insideZ = k >= first && k < last;
            if (insideX && insideZ && aligned) continue;
            if (aligned && insideX && k == first - 1) { // south of the ground
                stitched(point(i, k), point(i + 1, k), coord(i), coord(k + 1), 1.0f, 0.0f);
                continue;
            }
            if (aligned && insideX && k == last) { // north
                stitched(point(i, k + 1), point(i + 1, k + 1), coord(i), coord(k), 1.0f, 0.0f);
                continue;
            }
            if (aligned && insideZ && i == first - 1) { // west
                stitched(point(i, k), point(i, k + 1), coord(i + 1), coord(k), 0.0f, 1.0f);
                continue;
            }
            if (aligned && insideZ && i == last) { // east
                stitched(point(i + 1, k), point(i + 1, k + 1), coord(i), coord(k), 0.0f, 1.0f);
                continue;
            }
            const std::uint32_t a = point(i, k), bx = point(i + 1, k), bz = point(i, k + 1),
                                d = point(i + 1, k + 1);
            mesh->indices.insert(mesh->indices.end(), {a, bz, bx, bx, bz, d});
        }
    }
    // A short skirt from each fine edge point straight down, facing inwards where the players are, hides any
    // hairline left by rounding between the two meshes.
    const float drop = 0.02f * std::max(look.peak, 20.0f) + 4.0f;
    auto skirt = [&](float x0, float z0, float dx, float dz) {
        for (int s = 0; s < fine; ++s) {
            const float ax = x0 + dx * static_cast<float>(s) * fineCell,
                        az = z0 + dz * static_cast<float>(s) * fineCell;
            const float bx = ax + dx * fineCell, bz = az + dz * fineCell;
            const std::uint32_t a = vertex(ax, az, 0.0f), b = vertex(bx, bz, 0.0f), a2 = vertex(ax, az, drop),
                                b2 = vertex(bx, bz, drop);
            // Lit as ground leaning inwards.
            const Vector3 inward(-dz, 0.0f, dx);
            for (const std::uint32_t v : {a, b, a2, b2})
                mesh->normals[v] = (mesh->normals[v] + inward).normalized();
            // Inward is to the right of the walking direction, which runs anticlockwise seen from above.
            mesh->indices.insert(mesh->indices.end(), {a, a2, b, b, a2, b2});
        }
    };
    skirt(-inner, -inner, 1.0f, 0.0f); // south edge, walking +x
    skirt(inner, -inner, 0.0f, 1.0f);  // east edge, walking +z
    skirt(inner, inner, -1.0f, 0.0f);  // north edge, walking -x
    skirt(-inner, inner, 0.0f, -1.0f); // west edge, walking -z
    computeBounds(*mesh);
    return mesh;
}

std::shared_ptr<engine::Mesh> buildWaterMesh(const TerrainGrid& grid, TerrainTheme theme, float level,
                                             float extent, std::string name) {
    const Color water = theme == TerrainTheme::Asia     ? Color{0.2f, 0.42f, 0.45f}
                        : theme == TerrainTheme::Arctic ? Color{0.08f, 0.24f, 0.36f}
                                                        : Color{0.06f, 0.3f, 0.48f};
    MeshBuilder b;
    // Tiles, so fog shades the surface smoothly per vertex even where the triangles are huge.
    const int tiles = 16;
    const float half = 0.5f * extent;
    const float step = extent / tiles;
    for (int z = 0; z < tiles; ++z) {
        for (int x = 0; x < tiles; ++x) {
            auto p = [&](int i, int k) {
                return grid.offset + Vector3(-half + i * step, level, -half + k * step);
            };
            b.triangle(p(x, z), p(x, z + 1), p(x + 1, z), water);
            b.triangle(p(x + 1, z), p(x, z + 1), p(x + 1, z + 1), water);
        }
    }
    auto mesh = b.build(std::move(name));
    mesh->surface = engine::MeshSurface::Water;
    return mesh;
}

} // namespace content
