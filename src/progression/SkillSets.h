#pragma once

#include "profile/ProfileKeys.h"

#include <array>
#include <string_view>

// The nine rocket loadouts and the three tiers that unlock sets 1..8.
namespace progression {

struct SkillSet {
    int boost;  // "boost11"
    int armor;  // "armor11"
    int attack; // "attack11"
};

inline constexpr std::array<SkillSet, 9> SkillSets{{
    {10, 0, 0},
    {20, 0, 0},
    {30, 0, 0},
    {0, 50, 0},
    {0, 100, 0},
    {0, 200, 0},
    {0, 0, 1},
    {0, 0, 3},
    {0, 0, 5},
}};

struct SkillTier {
    profile::IntKey countKey;
    int maxPurchases;
    int firstSet; // the set the tier's first purchase unlocks
    profile::IntKey coinPriceKey;
    int coinStart;
    profile::IntKey diamondPriceKey;
    int diamondStart;
};

inline constexpr std::array<SkillTier, 3> SkillTiers{{
    {profile::keys::Regular, 2, 1, profile::keys::PriceCoinR, 5000, profile::keys::PriceDiamondsR, 250},
    {profile::keys::Legendary, 3, 3, profile::keys::PriceCoinL, 20000, profile::keys::PriceDiamondsL, 1500},
    {profile::keys::Epic, 3, 6, profile::keys::PriceCoinE, 75000, profile::keys::PriceDiamondsE, 5000},
}};

} // namespace progression
