#pragma once

// Registers the ad components.
void registerAdsTypes();
