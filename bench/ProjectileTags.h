#pragma once

// The tags of live gun rounds and rockets in a stage, the player's and the enemies'.
#include "platform/core/Scene.h"

#include <cstddef>

namespace bench {

inline constexpr const char* PlayerProjectileTags[] = {"PlayerBullet", "PlayerRocket"};
inline constexpr const char* EnemyProjectileTags[] = {"EnemyBullet", "EnemyRocket"};

// How many active objects of the scene carry one of `tags`.
template <std::size_t N>
int countTagged(const engine::Scene& scene, const char* const (&tags)[N]) {
    int n = 0;
    for (const char* tag : tags) n += static_cast<int>(scene.findAllWithTag(tag).size());
    return n;
}

} // namespace bench
