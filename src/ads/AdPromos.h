#pragma once

#include "platform/services/Ads.h"

#include <vector>

// What the built-in ad cards promote: the game's own stages, aircraft and wheel.
std::vector<engine::AdPromo> gameAdPromos();

// Registers the cards' pictures with the texture library.
void registerAdPromoTextures();
