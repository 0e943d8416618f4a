#pragma once

#include "profile/ProfileKey.h"

#include <array>
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

// One prize of a reward draw: the picture that shows it (may be null) and what it adds to the profile.
struct Prize {
    engine::SceneObject* picture;
    profile::BalanceKey key;
    int amount;
};

// Draws one of three prizes, each as likely (one draw of the engine's random), shows its picture and adds
// its amount to the profile (not flushed).
void grantRandomPrize(engine::Engine& engine, const std::array<Prize, 3>& prizes);
