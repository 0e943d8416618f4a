/*
 * Shapes the ground from seeded noise and turns it into collision data and meshes. Everything
 * rests on sampleHeight: generate lays it on a grid, surfaceHeight interpolates between those grid
 * points, and farHeight adds a rim outside the playable square. On awake the grid goes to the
 * heightfield collider first, then to the mesh builders for the ground, the horizon and the water.
 * Meshes are kept in a shared library under names hashed from the settings, so an existing one is
 * shown again instead of being rebuilt.
 */
#include "content/TerrainGenerator.h"

#include "content/ShowMesh.h"
#include "content/TerrainMesh.h"
#include "content/TerrainNoise.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace content {
namespace {

using engine::mathf::smoothStep;

// The FNV-1a step over raw bytes. The running hash is passed in and returned, so calls chain, and
// the order of the calls affects the result.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

} // namespace

// Publishes the settings with their ranges. The code below still guards values such as Samples,
// FeatureSize and Octaves itself, so it doesn't depend on these ranges being applied.
void TerrainGenerator::reflect(engine::Reflector& r) {
    r.field("Seed", Seed).help("Seed of the heights");
    r.field("Samples", Samples, {2, 1025}).help("Grid points per side");
    r.field("Size", Size, {1, 100000}).help("World units per side of the playable ground");
    r.field("Height", Height, {-10000, 10000}).help("Peak height of the hills (scaled by the theme)");
    r.field("FeatureSize", FeatureSize, {1, 100000})
        .help("World units per noise cell of the broadest octave");
    r.field("Octaves", Octaves, {1, 12}).help("Noise octaves: more adds finer detail");
    r.field("FlatRadius", FlatRadius, {0, 100000}).help("Radius of the low, gentle middle");
    r.field("Theme", Theme).help("The world: shape of the ground and its colours");
    // The horizon ring's cells are HorizonSize / HorizonCell across (the mesh caps them as well).
    r.field("HorizonSize", HorizonSize, {0, 100000})
        .help("Width of the far ground drawn round the playable square; 0 for none");
    r.field("HorizonCell", HorizonCell, {10, 10000}).help("World units per cell of the far ground");
    r.field("RimHeight", RimHeight, {-10000, 10000})
        .help("How much the far ground rises towards its outer edge");
    r.field("Tiles", Tiles, {1, 64}).help("The ground is drawn in Tiles x Tiles pieces; 1 draws it whole");
}

// An empty result means the theme has no water, and awake then makes no water mesh. In Asia the
// level must stay below the first terrace at one ninth of the peak: with Height 100 the peak is
// 120, the water 7.2 and that terrace about 13.3.
std::optional<float> TerrainGenerator::waterLevel() const {
    switch (Theme) {
    case TerrainTheme::LonelyIsland: return 0.0f;
    case TerrainTheme::Asia: return 0.06f * peakHeight();
    default: return std::nullopt;
    }
}

// The theme's height scale. The terrain shapes, the water level and the look given to the mesh
// builders share it, so a changed factor here moves them together.
float TerrainGenerator::peakHeight() const {
    switch (Theme) {
    case TerrainTheme::Alpine: return 2.0f * Height;
    case TerrainTheme::Arctic: return 0.9f * Height;
    case TerrainTheme::Asia: return 1.2f * Height;
    default: return Height;
    }
}

// Gives the height at a point measured from the middle of the ground, without the collider's
// offset. It depends on nothing but the position and the settings, which is what lets the grid,
// the surface queries and the far ground agree.
float TerrainGenerator::sampleHeight(float wx, float wz) const {
    const TerrainNoise noise(static_cast<std::uint32_t>(Seed));
    const float feature = std::max(1.0f, FeatureSize);
    const int octaves = std::max(1, Octaves);
    const float peak = peakHeight();
    const float f = noise.fractal(wx / feature, wz / feature, octaves);
    const float h = 0.5f + 0.5f * f;
    // Near the centre the hills are flattened to 15%; they rise to full height from half to one and
    // a half times FlatRadius out.
    const float fromCentre = std::sqrt(wx * wx + wz * wz);
    // With a FlatRadius of 400 the last argument is 0 at 200 units from the centre and 1 at 600.
    // The floor of 1 keeps a zero radius from dividing by zero.
    const float ramp = smoothStep(0.0f, 1.0f, fromCentre / std::max(1.0f, FlatRadius) - 0.5f);
    const float flatten = 0.15f + 0.85f * ramp;
    float height = 0.0f;
    switch (Theme) {
    case TerrainTheme::Woodlands: height = Height * h * flatten; break;
    case TerrainTheme::Desert: {
        // Long dunes with sharp crests, bent by a slow warp, over a broad swell.
        const float warp = noise.fractal(wx / (0.7f * feature) + 5.0f, wz / (0.7f * feature) - 3.0f, 3);
        // The dunes run across one fixed, nearly unit-length direction. The absolute sine below
        // repeats every pi, so without the warp the crests lie about 0.69 of a feature apart.
        const float phase = (0.94f * wx + 0.34f * wz) / (0.22f * feature) + 2.5f * warp;
        const float ridge = 1.0f - std::fabs(std::sin(phase));
        // The power narrows the crests and widens the hollows; the warp also varies dune height
        // from place to place.
        const float dune = std::pow(ridge, 1.5f) * (0.55f + 0.45f * (0.5f + 0.5f * warp));
        height = Height * (0.35f * h + 0.65f * dune) * flatten;
        break;
    }
    case TerrainTheme::LonelyIsland: {
        // Open sea with one island off the middle; its coast is roughened by the noise.
        const float dx = wx - 0.1f * Size, dz = wz - 0.07f * Size;
        // Without noise, d reaches 1 at 0.2 * Size from the island's centre. Noise moves that
        // limit: where f is 0.4 it lies at about 0.18 * Size.
        const float d = std::sqrt(dx * dx + dz * dz) / (0.2f * Size) * (1.0f + 0.25f * f);
        const float dome = smoothStep(0.0f, 1.0f, 1.0f - d);
        // Where the dome is 0 the seabed remains, about 0.3 * Height below the water level of 0.
        height = Height * (-0.3f + 1.3f * dome * (0.55f + 0.45f * h) + 0.03f * f);
        break;
    }
    case TerrainTheme::Alpine: {
        // Sharp ridges where the noise crosses zero, grouped into massifs by a broad second noise.
        const float ridge = 1.0f - std::fabs(f);
        const float massif =
            0.5f + 0.5f * noise.fractal(wx / (2.0f * feature) + 11.0f, wz / (2.0f * feature) - 7.0f, 3);
        const float flatCore = 0.1f + 0.9f * ramp;
        // Both terms contain massif, so ridges fade out between the massifs instead of covering
        // the whole map evenly.
        height = peak * (0.7f * ridge * ridge * massif + 0.3f * massif * massif) * flatCore;
        break;
    }
    case TerrainTheme::Arctic: {
        // The lower ground is a flat ice sheet at 0; snowfields rise out of it.
        const float above = std::max(0.0f, h - 0.4f) / 0.6f;
        // An h of 0.4 or less gives exactly 0, the ice sheet. An h of 0.7 gives above = 0.5, or
        // about 0.44 of the peak before flattening.
        height = peak * std::pow(above, 1.2f) * flatten;
        break;
    }
    case TerrainTheme::Asia: {
        // Rolling hills cut into terraces: flat steps with short steep risers. The valley floors
        // are the lowest step, under the water.
        const float steps = 9.0f;
        // Flattening comes before the floor, so terraces stay level near the centre and merely
        // become fewer: 0.15 * 9 allows no step above the first. With h = 0.6 and no flattening, s
        // is 5.4, which lies on the flat of step 5.
        const float s = engine::mathf::clamp01((h - 0.3f) / 0.5f) * flatten * steps;
        const float level = std::floor(s);
        height = peak * (level + smoothBand(0.7f, 1.0f, s - level)) / steps;
        break;
    }
    }
    return height;
}

// Equals sampleHeight inside the playable square. Outside, the lift grows from zero at the border,
// so the far ground meets the near ground without a step.
float TerrainGenerator::farHeight(float x, float z) const {
    float height = sampleHeight(x, z);
    const float half = 0.5f * Size;
    // The larger of the two axis distances makes the rim follow the square outline rather than a
    // circle.
    const float beyond = std::max(std::fabs(x), std::fabs(z)) - half;
    if (beyond <= 0.0f || RimHeight == 0.0f) return height;
    // Past the playable ground the land rises into a ring of hills, highest where the noise is.
    const float width = std::max(1.0f, 0.35f * (0.5f * HorizonSize - half));
    // A shifted seed keeps the rim's lumps from copying the hills.
    const TerrainNoise noise(static_cast<std::uint32_t>(Seed) + 7u);
    const float lump = 0.5f + 0.5f * noise.fractal(x / 1400.0f, z / 1400.0f, 4);
    // The lump factor varies the lift from place to place, down to a quarter where lump is 0. For
    // a Size of 2000 and a HorizonSize of 10000, the rise is spread over 1400 units past the
    // border.
    return height + RimHeight * smoothBand(0.0f, 1.0f, beyond / width) * (0.25f + 0.75f * lump);
}

// Returns the height of the flat triangle under the point, not the raw noise, which can differ
// between grid points. Points outside the square take the height at its nearest edge. The
// collider's offset is not added, and a query costs three sampleHeight calls.
float TerrainGenerator::surfaceHeight(float x, float z) const {
    const int n = std::max(2, Samples);
    const float cell = Size / static_cast<float>(n - 1);
    const float gx = std::clamp((x + 0.5f * Size) / cell, 0.0f, static_cast<float>(n - 1));
    const float gz = std::clamp((z + 0.5f * Size) / cell, 0.0f, static_cast<float>(n - 1));
    // The cap at n - 2 puts the far edge in the last cell: with n = 5, gx = 4 gives i = 3 and fx =
    // 1, so i + 1 stays on the grid.
    const int i = std::min(static_cast<int>(gx), n - 2), k = std::min(static_cast<int>(gz), n - 2);
    const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(k);
    auto at = [&](int a, int b) {
        return sampleHeight(static_cast<float>(a) * cell - 0.5f * Size,
                            static_cast<float>(b) * cell - 0.5f * Size);
    };
    // The cell is split from (i+1, k) to (i, k+1), as the collider and the mesh split it.
    if (fx + fz <= 1.0f) {
        const float h00 = at(i, k);
        return h00 + fx * (at(i + 1, k) - h00) + fz * (at(i, k + 1) - h00);
    }
    // The other triangle is measured back from its far corner. On the diagonal both formulas
    // reduce to the same blend of the two shared corners, so there is no crack.
    const float h11 = at(i + 1, k + 1);
    return h11 + (1.0f - fx) * (at(i, k + 1) - h11) + (1.0f - fz) * (at(i + 1, k) - h11);
}

// Stores rows of z with x running fastest. The n points span n - 1 cells, so the outer ones lie
// exactly on the border: 5 samples over a Size of 100 are 25 apart, from -50 to 50.
std::vector<float> TerrainGenerator::generate() const {
    const int n = std::max(2, Samples);
    const float cell = Size / static_cast<float>(n - 1);
    std::vector<float> heights(static_cast<std::size_t>(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            heights[static_cast<std::size_t>(z) * n + x] =
                sampleHeight(x * cell - Size * 0.5f, z * cell - Size * 0.5f);
    return heights;
}

// Any new setting that alters a mesh must be hashed here too; otherwise awake finds the old name
// in the library and shows the old mesh.
std::string TerrainGenerator::meshName() const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const int theme = static_cast<int>(Theme);
    for (const int* v : {&Seed, &Samples, &Octaves, &theme}) h = fnv(h, v, sizeof *v);
    // Left out for an untiled ground, so a Tiles of 1 adds nothing to the name.
    if (Tiles > 1) h = fnv(h, &Tiles, sizeof Tiles);
    for (const float* v : {&Size, &Height, &FeatureSize, &FlatRadius, &HorizonSize, &HorizonCell, &RimHeight})
        h = fnv(h, v, sizeof *v);
    // The ground sits where the collider's centre puts it.
    if (auto* field = object().getComponent<engine::HeightfieldCollider>()) {
        const engine::Vector3 c = field->center();
        for (const float* v : {&c.x, &c.y, &c.z}) h = fnv(h, v, sizeof *v);
    }
    // Sixteen hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    // The theme's numeric value is the index, so the name list must follow the order of the enum.
    return std::string("terrain_") + enumNames(Theme)[static_cast<std::size_t>(theme)] + "_" + hex;
}

void TerrainGenerator::awake() {
    const int n = std::max(2, Samples);
    // The grid below points at this vector, so it must stay unchanged until the last mesh has been
    // built.
    std::vector<float> heights = generate();
    engine::Vector3 offset;
    if (auto* field = object().getComponent<engine::HeightfieldCollider>()) {
        field->samplesX = n;
        field->samplesZ = n;
        field->sizeX = Size;
        field->sizeZ = Size;
        field->heights = heights;
        // Comes after the counts, sizes and heights are all set, so the collider is told of one
        // consistent shape.
        field->shapeChanged();
        offset = field->center();
    }

    // The mesh name depends on every setting, so a reloaded stage finds its ground already built.
    const TerrainGrid grid{&heights, n, Size, offset, static_cast<std::uint32_t>(Seed)};
    const GroundLook look{Theme, peakHeight(), waterLevel(), static_cast<std::uint32_t>(Seed)};
    auto& meshes = engine::MeshLibrary::instance();
    const std::string ground = meshName();
    if (Tiles <= 1) {
        if (!meshes.contains(ground)) meshes.add(ground, buildTerrainMesh(grid, look, ground));
        showMesh(object(), ground);
    } else {
        // A tile needs at least one cell: 5 samples a side have 4 cells, so a larger Tiles is cut
        // to 4.
        const int tiles = std::min(Tiles, n - 1);
        // One tile stands for the whole set, because they are added together. This needs
        // splitTerrainMesh to name its tiles as tileMeshName does.
        if (!meshes.contains(tileMeshName(0, 0))) {
            const auto whole = buildTerrainMesh(grid, look, ground);
            for (auto& tile : splitTerrainMesh(*whole, n, tiles, ground)) meshes.add(tile->name, tile);
        }
        for (int k = 0; k < tiles; ++k)
            for (int i = 0; i < tiles; ++i)
                showMesh(child("Tile_" + std::to_string(i) + "_" + std::to_string(k)), tileMeshName(i, k));
    }

    // A far ground no wider than the playable square would add nothing, so it is skipped, as it is
    // for a HorizonSize of 0.
    if (HorizonSize > Size) {
        const std::string far = horizonMeshName();
        if (!meshes.contains(far))
            meshes.add(far, buildHorizonMesh(
                                grid, look, [this](float x, float z) { return farHeight(x, z); }, HorizonSize,
                                HorizonCell, far));
        showMesh(child("Horizon"), far);
    }

    if (const auto level = waterLevel()) {
        const std::string water = waterMeshName();
        // The sheet is at least three times as wide as the ground, and as wide as the horizon if
        // that is larger: 12000 for a Size of 4000 and a HorizonSize of 10000.
        if (!meshes.contains(water))
            meshes.add(water, buildWaterMesh(grid, Theme, *level, std::max(3.0f * Size, HorizonSize), water));
        showMesh(child("Water"), water);
    }
}

// Reuses a child that already has this name, so showing a mesh again doesn't pile up duplicates.
engine::SceneObject& TerrainGenerator::child(const std::string& name) {
    engine::SceneObject* c = object().findChild(name);
    return c ? *c : object().scene().createObject(name, &object());
}

} // namespace content
