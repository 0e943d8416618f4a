#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <array>
#include <memory>
#include <string>

namespace content {

// The things that stand on a stage's ground: trees, rocks and buildings. Each stands on its origin (y up,
// base at 0) at its natural size in metres.
enum class SceneryKind {
    Broadleaf,
    Pine,
    SnowPine,
    Palm,
    Cactus,
    Rock,
    IceRock,
    House,
    Chalet,
    Adobe,
    Pagoda,
    Hut
};
constexpr std::array<const char*, 12> enumNames(SceneryKind) {
    return {"Broadleaf", "Pine",  "SnowPine", "Palm",  "Cactus", "Rock",
            "IceRock",   "House", "Chalet",   "Adobe", "Pagoda", "Hut"};
}
inline constexpr int SceneryVariants = 3; // shapes and shades of each kind

// What an aircraft hits: an upright capsule (trees, cacti, rocks) or a box (buildings), at unit scale.
struct SceneryShape {
    bool box = false;
    engine::Vector3 size; // box: full size, its base on the origin
    float radius = 1.0f;  // capsule
    float height = 2.0f;  // capsule, end to end, its base on the origin
};

// A piece at full detail, or the few-triangle stand-in drawn in the distance (same size, colour and place).
std::shared_ptr<engine::Mesh> buildSceneryMesh(SceneryKind kind, int variant, std::string name,
                                               bool far = false);
SceneryShape sceneryShape(SceneryKind kind, int variant);

} // namespace content
