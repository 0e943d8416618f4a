#pragma once

#include "platform/math/Vector3.h"

namespace engine {
class Engine;
}

namespace OrdnexWeaponSystem {

// How far below the centre an explosion pushes from, in radii, so that bodies are thrown up as well as out.
constexpr float ExplosionLift = 3.0f;

// Pushes every rigid body with a collider within `radius` of `centre` away from it.
void pushBodiesAround(engine::Engine& engine, const engine::Vector3& centre, float radius, float force);

} // namespace OrdnexWeaponSystem
