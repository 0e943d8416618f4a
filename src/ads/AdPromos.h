#pragma once

#include "platform/services/Ads.h"

#include <vector>

// What the built-in ad cards promote: the game's own stages, aircraft and wheel.
std::vector<engine::AdPromo> gameAdPromos();

// Registers the cards' pictures with the texture library.
void registerAdPromoTextures();

namespace engine {
class Engine;
}

// Sets up the built-in ad cards of this engine's ad service (when that is the built-in one): the game's
// promotions, and ads off while the profile flag "NoAds" is 1 (every show then reports skipped at once).
void configureBuiltInAds(engine::Engine& engine);
