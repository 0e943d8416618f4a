#pragma once

#include "platform/core/AssetLibrary.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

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
};

using MeshLibrary = AssetLibrary<Mesh>;

} // namespace engine
