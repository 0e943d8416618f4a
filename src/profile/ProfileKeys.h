#pragma once

#include "profile/ProfileKey.h"

#include <array>
#include <string>

// Every key of the player profile, declared with the kind of value it holds (ProfileKey.h). Keys are
// case-sensitive. A new key is added here, and only here; code reads and writes it through Profile.h.
namespace profile::keys {

// Currencies.
inline constexpr BalanceKey Coins{"Coins"};
inline constexpr BalanceKey Diamonds{"Diamonds"};
inline constexpr BalanceKey RedDiamonds{"RedDiamonds"};
inline constexpr BalanceKey Skinstars{"Skinstars"};

// Every currency, for data that names one (a daily reward's "rewardKey").
inline constexpr std::array<BalanceKey, 4> Balances{{Coins, Diamonds, RedDiamonds, Skinstars}};
// The currency of that name, or null.
constexpr const BalanceKey* balanceNamed(std::string_view name) {
    for (const BalanceKey& key : Balances)
        if (key.name() == name) return &key;
    return nullptr;
}

// Upgrade shop.
inline constexpr IntKey HP{"HP"};       // armour bonus bought
inline constexpr IntKey Boost{"Boost"}; // boost-speed bonus bought
inline constexpr IntKey Control{"Control"};
inline constexpr IntKey LevelArmor{"LevelArmor"};
inline constexpr IntKey LevelBoost{"LevelBoost"};
inline constexpr IntKey LevelControl{"LevelControl"};
inline constexpr IntKey PriceCoin{"PriceCoin"};
inline constexpr IntKey PriceDiamonds{"PriceDiamonds"};
inline constexpr IntKey ord{"ord"};

// Player level.
inline constexpr IntKey currentlevel{"currentlevel"};
inline constexpr IntKey XPkill{"XPkill"};
inline constexpr FloatKey barsave{"barsave"};
inline constexpr IntKey Larmor{"Larmor"};
inline constexpr IntKey Lboost{"Lboost"};
inline constexpr IntKey Lattack{"Lattack"};

// Aircraft.
inline constexpr IntKey CharacterSelected{"CharacterSelected"};
inline constexpr IntKey kHP{"kHP"};
inline constexpr IntKey kBoost{"kBoost"};
inline constexpr IntKey kAttack{"kAttack"};
inline constexpr IntKey Color{"Color"};

// Skill sets.
inline constexpr IntKey skillset{"skillset"};
inline constexpr IntKey boost11{"boost11"};
inline constexpr IntKey armor11{"armor11"};
inline constexpr IntKey attack11{"attack11"};
inline constexpr IntKey Regular{"Regular"};
inline constexpr IntKey Legendary{"Legendary"};
inline constexpr IntKey Epic{"Epic"};
inline constexpr IntKey PriceCoinR{"PriceCoinR"};
inline constexpr IntKey PriceDiamondsR{"PriceDiamondsR"};
inline constexpr IntKey PriceCoinL{"PriceCoinL"};
inline constexpr IntKey PriceDiamondsL{"PriceDiamondsL"};
inline constexpr IntKey PriceCoinE{"PriceCoinE"};
inline constexpr IntKey PriceDiamondsE{"PriceDiamondsE"};

// Talents: levels, bonuses and draw prices.
inline constexpr IntKey ASlvl{"ASlvl"};
inline constexpr IntKey ABlvl{"ABlvl"};
inline constexpr IntKey Hlvl{"Hlvl"};
inline constexpr IntKey Alvl{"Alvl"};
inline constexpr IntKey BSlvl{"BSlvl"};
inline constexpr IntKey CClvl{"CClvl"};
inline constexpr IntKey MRlvl{"MRlvl"};
inline constexpr FloatKey qAttackSpeed{"qAttackSpeed"};
inline constexpr IntKey qAttackBoost{"qAttackBoost"};
inline constexpr IntKey qHeal{"qHeal"};
inline constexpr IntKey qArmor{"qArmor"};
inline constexpr IntKey qBoostSpeed{"qBoostSpeed"};
inline constexpr IntKey qCoinCollector{"qCoinCollector"};
inline constexpr IntKey qMaxRockets{"qMaxRockets"};
inline constexpr IntKey TPC{"TPC"};
inline constexpr IntKey TPD{"TPD"};

// Relics.
inline constexpr IntKey RelicsArmor{"RelicsArmor"};

// Stage flow.
inline constexpr IntKey GameMode{"GameMode"};
inline constexpr IntKey activescene{"activescene"};
inline constexpr IntKey Gift{"Gift"};
inline constexpr IntKey onetime{"onetime"};
inline constexpr IntKey highscore{"highscore"};
inline constexpr IntKey kills{"kills"};
inline constexpr IntKey Tutorial{"Tutorial"};
// The lesson guided training starts at (0 .. 3), chosen on the training screen before the flight loads.
inline constexpr IntKey TrainingLesson{"TrainingLesson"};

// The current flight.
inline constexpr IntKey Dcoin{"Dcoin"};
inline constexpr IntKey dcc{"dcc"};
inline constexpr IntKey DoubleC{"DoubleC"};
inline constexpr IntKey addedDmg{"addedDmg"};

// Settings and controls.
inline constexpr FloatKey Sensivity{"Sensivity"};
inline constexpr FloatKey CamDistance{"CamDistance"};
inline constexpr IntKey isInverted{"isInverted"};
inline constexpr IntKey axis{"axis"};
inline constexpr IntKey isPlaying{"isPlaying"};
inline constexpr IntKey modified{"modified"};
inline constexpr IntKey controls{"controls"};
inline constexpr IntKey gyro{"gyro"};
inline constexpr IntKey rotate{"rotate"};
inline constexpr IntKey radar{"radar"};
inline constexpr IntKey NoAds{"NoAds"}; // flag: the built-in ads are off (every show is skipped)

// Reward bookkeeping (strings).
inline constexpr StringKey LastChestOpen{"LastChestOpen"};
inline constexpr StringKey LastAddOpen{"LastAddOpen"};
// What is left of the chest's and the ad reward's waits: "<milliseconds of running time left>", then
// ",<UTC ticks>N" once the network's time has said when it ends (rewards/RewardClock.h).
inline constexpr StringKey ChestWait{"ChestWait"};
inline constexpr StringKey AdWait{"AdWait"};
// 1 once the network's time has been known on this profile: from then on the device clock alone never ends
// a wait.
inline constexpr IntKey NetworkTimeSeen{"NetworkTimeSeen"};
inline constexpr StringKey WeeksRewardList{"WeeksRewardList"};
// The calendar's current deadline as "<UTC ticks>,<day of month>"; the day ties it to the "WeeksRewardList"
// text it was saved with (a text saved without it is dated from its day field).
inline constexpr StringKey WeeksRewardDue{"WeeksRewardDue"};
// A world-time address that replaces the scene's (an own server, "volantis timeserver")
inline constexpr StringKey TimeServer{"TimeServer"};

// Key families.

// "Stage2Unlocked" .. "Stage6Unlocked": 1 once the stage is open; stage 1 is always open and has no key.
inline FamilyKey<int> stageUnlocked(int stage) {
    return FamilyKey<int>("Stage" + std::to_string(stage) + "Unlocked");
}
// "relic3.2": 1 once relic 2 of stage 3 is collected.
inline FamilyKey<int> relic(int stage, int n) {
    return FamilyKey<int>("relic" + std::to_string(stage) + "." + std::to_string(n));
}
// "reliccount3": relics collected in stage 3.
inline FamilyKey<int> relicCount(int stage) { return FamilyKey<int>("reliccount" + std::to_string(stage)); }
// "sku1" .. "sku8": 1 once the skill set is unlocked.
inline FamilyKey<int> skillSetUnlocked(int n) { return FamilyKey<int>("sku" + std::to_string(n)); }
// "1" .. "9": 1 once the aircraft is owned; aircraft 0 is always owned and has no key.
inline FamilyKey<int> aircraftOwned(int index) { return FamilyKey<int>(std::to_string(index)); }

} // namespace profile::keys
