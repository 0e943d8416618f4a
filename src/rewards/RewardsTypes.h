#pragma once

// Registers the reward and retention components and their pictures.
void registerRewardsTypes();
