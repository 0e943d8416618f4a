#pragma once

#include "content/TerrainTheme.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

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
};

// The ground as flat-shaded triangles through exactly the grid's heights, two per cell split the way the
// collision surface splits them, coloured for the theme by height above the water (or above 0) relative to
// `peak`, by depth under the water and by slope.
std::shared_ptr<engine::Mesh> buildTerrainMesh(const TerrainGrid& grid, TerrainTheme theme, float peak,
                                               std::optional<float> waterLevel, std::string name);

// A flat water surface at `level`, facing up, reaching well past the terrain's edges.
std::shared_ptr<engine::Mesh> buildWaterMesh(const TerrainGrid& grid, TerrainTheme theme, float level,
                                             std::string name);

} // namespace content
