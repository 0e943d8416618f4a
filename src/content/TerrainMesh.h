#pragma once

#include "content/TerrainTheme.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace content {

// A height grid as the HeightfieldCollider holds it: samples x samples heights, row by row along z, over a
// size x size square centred on `offset` (the collider's centre) in the object's local space.
struct TerrainGrid {
    const std::vector<float>* heights = nullptr;
    int samples = 2;
    float size = 1.0f;
    engine::Vector3 offset;
    std::uint32_t seed = 1; // varies the colour patches
};

// How a theme colours its ground, shared by the playable ground and the far ground round it.
struct GroundLook {
    TerrainTheme theme = TerrainTheme::Woodlands;
    float peak = 1.0f;               // heights are coloured relative to this
    std::optional<float> waterLevel; // heights below it are sea or lake bed
    std::uint32_t seed = 1;
};

// The ground as smooth-shaded triangles through exactly the grid's heights, two per cell split the way the
// collision surface splits them, coloured for the theme by height above the water (or above 0) relative to
// the peak, by depth under the water, by slope and in broad patches. Drawn with the ground surface detail.
std::shared_ptr<engine::Mesh> buildTerrainMesh(const TerrainGrid& grid, const GroundLook& look,
                                               std::string name);

// The ground mesh cut into tiles x tiles pieces of whole cells (row by row along z), each with the full
// mesh's normals and colours, so they join without a seam and the renderer can skip the ones out of view.
std::vector<std::shared_ptr<engine::Mesh>> splitTerrainMesh(const engine::Mesh& ground, int samples,
                                                            int tiles, const std::string& name);

// Height of the ground at a point (x, z) relative to the grid's centre.
using HeightFunction = std::function<float(float x, float z)>;

// The far ground: a square ring of coarse cells from the grid's edge out to `outerSize` across, through the
// heights `height` gives, so the land (or sea bed) reaches the horizon. Its inner edge follows the grid's
// edge and hangs a skirt below it, so no gap opens between the fine and the coarse cells.
std::shared_ptr<engine::Mesh> buildHorizonMesh(const TerrainGrid& grid, const GroundLook& look,
                                               const HeightFunction& height, float outerSize, float cell,
                                               std::string name);

// A flat water surface at `level`, facing up, `extent` across, centred on the grid. Drawn with ripples.
std::shared_ptr<engine::Mesh> buildWaterMesh(const TerrainGrid& grid, TerrainTheme theme, float level,
                                             float extent, std::string name);

} // namespace content
