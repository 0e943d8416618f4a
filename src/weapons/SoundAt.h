#pragma once

#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace OrdnexWeaponSystem {

// Plays a clip once from a short-lived object at a world position, heard in the world.
void PlaySoundAt(engine::Engine& engine, const std::string& clip, const engine::Vector3& position);
// The same with one clip drawn uniformly from the list; an empty list plays nothing.
void PlayRandomSoundAt(engine::Engine& engine, const std::vector<std::string>& clips,
                       const engine::Vector3& position);

} // namespace OrdnexWeaponSystem
