#pragma once

#include <string>
#include <string_view>

// The objects of a stage scene (StageCommon and the stages laid over it) that code looks up, and the tags
// that code asks for. A name here is what the scene files hold, so it never changes alone: a new look-up
// gets its declaration here (or in the folder that owns its object) and code uses that.
namespace paths {

// The player's aircraft: its name, its path and the stand-in that the portal stage swaps out.
inline constexpr std::string_view PlayerAircraftName = "Plane1";
inline constexpr std::string_view PlayerAircraft = "/Plane1";
inline constexpr std::string_view PlayerAircraftStandIn = "/Plane1(1)";
// The player's weapons, children of the aircraft.
inline constexpr std::string_view PlayerMinigun = "/Plane1/weapon_minigun";
inline constexpr std::string_view PlayerRocketA2 = "/Plane1/weapon_rocket_A2";
inline constexpr std::string_view PlayerRocket = "/Plane1/weapon_rocket";

// The HUD's bonus-card frame and its cards "/HUD/Bonus1" .. "/HUD/Bonus7".
inline constexpr std::string_view BonusScreen = "/HUD/BonusScreen";
inline std::string bonusCard(int n) { return "/HUD/Bonus" + std::to_string(n); }

// The portal to the next stage, shown from level 10 in story mode.
inline constexpr std::string_view Portal = "/Portal";

} // namespace paths

namespace tags {

inline constexpr std::string_view Player = "Player"; // the player's aircraft
inline constexpr std::string_view Enemy = "Enemy";   // every enemy aircraft, and what weapons hunt by default
inline constexpr std::string_view Portal = "Portal"; // a portal that leads on from the stage

} // namespace tags
