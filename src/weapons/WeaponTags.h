#pragma once

#include <string_view>

// The tags the weapons code asks for: the player's projectiles, whose damage the player's bonuses raise, and
// the ammunition pick-ups, which refill the weapons. The scene files and templates hold the same names.
namespace tags {

inline constexpr std::string_view PlayerBullet = "PlayerBullet";
inline constexpr std::string_view PlayerRocket = "PlayerRocket";
inline constexpr std::string_view Ammo = "Ammo";   // refills the weapons
inline constexpr std::string_view AmmoU = "AmmoU"; // refills and upgrades them

} // namespace tags
