#pragma once

#include "platform/services/Ads.h"

#include <vector>

// What the built-in ad cards promote: the game's own aircraft and stages.
std::vector<engine::AdPromo> gameAdPromos();
