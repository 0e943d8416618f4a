#pragma once

#include <string_view>

// The objects and tags the aircraft code looks up. The scene files and templates hold the same names.
namespace paths {

// The camera rig that follows the player's aircraft (looked up by name).
inline constexpr std::string_view FlightCamera = "FlightCamera";

} // namespace paths

// What a pick-up is, by its tag (the ammunition tags are the weapons', WeaponTags.h).
namespace tags {

inline constexpr std::string_view HealthPickup = "HP";
inline constexpr std::string_view CoinPickup = "Coin";
inline constexpr std::string_view SkinStarPickup = "SkinStar";
inline constexpr std::string_view RedDiamondPickup = "RedDiamond";
inline constexpr std::string_view BoostPickup = "Boost";

} // namespace tags
