#pragma once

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
    std::string_view countKey;
    int maxPurchases;
    int firstSet; // the set the tier's first purchase unlocks
    std::string_view coinPriceKey;
    int coinStart;
    std::string_view diamondPriceKey;
    int diamondStart;
};

inline constexpr std::array<SkillTier, 3> SkillTiers{{
    {"Regular", 2, 1, "PriceCoinR", 5000, "PriceDiamondsR", 250},
    {"Legendary", 3, 3, "PriceCoinL", 20000, "PriceDiamondsL", 1500},
    {"Epic", 3, 6, "PriceCoinE", 75000, "PriceDiamondsE", 5000},
}};

} // namespace progression
