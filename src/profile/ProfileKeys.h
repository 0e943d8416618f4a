#pragma once

#include <string>
#include <string_view>

// Every key of the player profile. Keys are case-sensitive and each is used with one value kind only; the
// kind is noted where a key is not a plain integer.
namespace profile::keys {

// Currencies.
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Diamonds = "Diamonds";
inline constexpr std::string_view RedDiamonds = "RedDiamonds";
inline constexpr std::string_view Skinstars = "Skinstars";

// Upgrade shop.
inline constexpr std::string_view HP = "HP";       // armour bonus bought
inline constexpr std::string_view Boost = "Boost"; // boost-speed bonus bought
inline constexpr std::string_view Control = "Control";
inline constexpr std::string_view LevelArmor = "LevelArmor";
inline constexpr std::string_view LevelBoost = "LevelBoost";
inline constexpr std::string_view LevelControl = "LevelControl";
inline constexpr std::string_view PriceCoin = "PriceCoin";
inline constexpr std::string_view PriceDiamonds = "PriceDiamonds";
inline constexpr std::string_view ord = "ord";

// Player level.
inline constexpr std::string_view currentlevel = "currentlevel";
inline constexpr std::string_view XPkill = "XPkill";
inline constexpr std::string_view barsave = "barsave"; // float
inline constexpr std::string_view Larmor = "Larmor";
inline constexpr std::string_view Lboost = "Lboost";
inline constexpr std::string_view Lattack = "Lattack";

// Aircraft.
inline constexpr std::string_view CharacterSelected = "CharacterSelected";
inline constexpr std::string_view kHP = "kHP";
inline constexpr std::string_view kBoost = "kBoost";
inline constexpr std::string_view kAttack = "kAttack";
inline constexpr std::string_view Color = "Color";

// Skill sets.
inline constexpr std::string_view skillset = "skillset";
inline constexpr std::string_view boost11 = "boost11";
inline constexpr std::string_view armor11 = "armor11";
inline constexpr std::string_view attack11 = "attack11";
inline constexpr std::string_view Regular = "Regular";
inline constexpr std::string_view Legendary = "Legendary";
inline constexpr std::string_view Epic = "Epic";
inline constexpr std::string_view PriceCoinR = "PriceCoinR";
inline constexpr std::string_view PriceDiamondsR = "PriceDiamondsR";
inline constexpr std::string_view PriceCoinL = "PriceCoinL";
inline constexpr std::string_view PriceDiamondsL = "PriceDiamondsL";
inline constexpr std::string_view PriceCoinE = "PriceCoinE";
inline constexpr std::string_view PriceDiamondsE = "PriceDiamondsE";

// Talents: levels, bonuses and draw prices.
inline constexpr std::string_view ASlvl = "ASlvl";
inline constexpr std::string_view ABlvl = "ABlvl";
inline constexpr std::string_view Hlvl = "Hlvl";
inline constexpr std::string_view Alvl = "Alvl";
inline constexpr std::string_view BSlvl = "BSlvl";
inline constexpr std::string_view CClvl = "CClvl";
inline constexpr std::string_view MRlvl = "MRlvl";
inline constexpr std::string_view qAttackSpeed = "qAttackSpeed"; // float
inline constexpr std::string_view qAttackBoost = "qAttackBoost";
inline constexpr std::string_view qHeal = "qHeal";
inline constexpr std::string_view qArmor = "qArmor";
inline constexpr std::string_view qBoostSpeed = "qBoostSpeed";
inline constexpr std::string_view qCoinCollector = "qCoinCollector";
inline constexpr std::string_view qMaxRockets = "qMaxRockets";
inline constexpr std::string_view TPC = "TPC";
inline constexpr std::string_view TPD = "TPD";

// Relics.
inline constexpr std::string_view RelicsArmor = "RelicsArmor";

// Stage flow.
inline constexpr std::string_view GameMode = "GameMode";
inline constexpr std::string_view activescene = "activescene";
inline constexpr std::string_view Gift = "Gift";
inline constexpr std::string_view onetime = "onetime";
inline constexpr std::string_view highscore = "highscore";
inline constexpr std::string_view kills = "kills";
inline constexpr std::string_view Tutorial = "Tutorial";

// The current flight.
inline constexpr std::string_view Dcoin = "Dcoin";
inline constexpr std::string_view dcc = "dcc";
inline constexpr std::string_view DoubleC = "DoubleC";
inline constexpr std::string_view addedDmg = "addedDmg";

// Settings and controls.
inline constexpr std::string_view Sensivity = "Sensivity";     // float
inline constexpr std::string_view CamDistance = "CamDistance"; // float
inline constexpr std::string_view isInverted = "isInverted";
inline constexpr std::string_view axis = "axis";
inline constexpr std::string_view isPlaying = "isPlaying";
inline constexpr std::string_view modified = "modified";
inline constexpr std::string_view controls = "controls";
inline constexpr std::string_view gyro = "gyro";
inline constexpr std::string_view rotate = "rotate";
inline constexpr std::string_view radar = "radar";
inline constexpr std::string_view NoAds = "NoAds"; // flag: the built-in ads are off (every show is skipped)

// Reward bookkeeping (strings).
inline constexpr std::string_view LastChestOpen = "LastChestOpen";
inline constexpr std::string_view LastAddOpen = "LastAddOpen";
inline constexpr std::string_view WeeksRewardList = "WeeksRewardList";
// string: the calendar's current deadline as "<UTC ticks>,<day of month>"; the day ties it to the
// "WeeksRewardList" text it was saved with (a text saved without it is dated from its day field).
inline constexpr std::string_view WeeksRewardDue = "WeeksRewardDue";
// string: a world-time address that replaces the scene's (an own server, "volantis timeserver")
inline constexpr std::string_view TimeServer = "TimeServer";

// Key families.

// "Stage2Unlocked" .. "Stage6Unlocked"; stage 1 is always open and has no key.
inline std::string stageUnlocked(int stage) { return "Stage" + std::to_string(stage) + "Unlocked"; }
// "relic3.2": relic 2 of stage 3.
inline std::string relic(int stage, int n) {
    return "relic" + std::to_string(stage) + "." + std::to_string(n);
}
// "reliccount3": relics collected in stage 3.
inline std::string relicCount(int stage) { return "reliccount" + std::to_string(stage); }
// "sku1" .. "sku8".
inline std::string skillSetUnlocked(int n) { return "sku" + std::to_string(n); }
// "1" .. "9"; aircraft 0 is always owned and has no key.
inline std::string aircraftOwned(int index) { return std::to_string(index); }

} // namespace profile::keys
