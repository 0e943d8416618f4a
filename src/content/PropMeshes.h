#pragma once

#include "platform/render/Mesh.h"

#include <memory>

namespace content {

// Weapons, pick-ups and odds and ends. Long things point along +z; sizes are world units.
std::shared_ptr<engine::Mesh> buildMissileMesh();           // about 3 long, white with grey fins
std::shared_ptr<engine::Mesh> buildRocketMesh();            // about 1.7 long, olive with a red tip
std::shared_ptr<engine::Mesh> buildBulletTracerMesh();      // a thin glowing streak, 3 long
std::shared_ptr<engine::Mesh> buildShellCasingMesh();       // a small brass case, 0.15 long
std::shared_ptr<engine::Mesh> buildCoinMesh();              // a gold disc of radius 1 facing z, with a rim
std::shared_ptr<engine::Mesh> buildDiamondMesh();           // a faceted red gem, point down, 1.6 across
std::shared_ptr<engine::Mesh> buildPortalRingMesh();        // a ring of radius 10 in the xy plane
std::shared_ptr<engine::Mesh> buildBirdMesh();               // a dark bird, wings in a V, 2.2 across
std::shared_ptr<engine::Mesh> buildDebrisMesh(int variant); // 1..3: a torn chunk, a wing shard, a bent pipe
std::shared_ptr<engine::Mesh> buildCubeMesh();              // unit cube centred on the origin
std::shared_ptr<engine::Mesh> buildSphereMesh();            // unit-diameter sphere

} // namespace content
