#pragma once

#include "platform/core/AssetLibrary.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How the renderer shades a mesh's surface beyond plain lighting: ground gets fine procedural detail (colour
// speckle and bumps that fade with distance), water rippling normals, sky reflection and the sun's glint.
enum class MeshSurface { Plain, Ground, Water };
constexpr std::array<const char*, 3> enumNames(MeshSurface) { return {"Plain", "Ground", "Water"}; }

// A triangle mesh in the object's local space: positions, normals, per-vertex colours (multiplied by the
// renderer's material colour), optional texture coordinates, and triangles as index triples with
// clockwise front faces seen from outside (left-handed frame).
struct Mesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    Vector3 boundsMin;
    Vector3 boundsMax;
    MeshSurface surface = MeshSurface::Plain;
};

using MeshLibrary = AssetLibrary<Mesh>;

} // namespace engine
