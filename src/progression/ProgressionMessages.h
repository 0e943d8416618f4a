/*
 * Gives the button messages of these shops one C++ constant each, carrying the text the message is
 * known by. A panel's reflect binds the constant to a member function, so a press that sends the
 * text ends up in that handler. The text has to match what the scene data sends, while the
 * constant's own name may differ, as RefreshUnlocks does with its text "Unlock".
 */
#pragma once

#include "platform/reflect/Message.h"

// The messages the shops for upgrades, skill sets and talents answer (buttons named by scene data). How to
// add one: see Message.h.
namespace msgs {

// Handled by SkillsetSelect.
inline constexpr engine::Message<void> Skill0{"Skill0"};
inline constexpr engine::Message<void> Skill1{"Skill1"};
inline constexpr engine::Message<void> Skill2{"Skill2"};
inline constexpr engine::Message<void> Skill3{"Skill3"};
inline constexpr engine::Message<void> Skill4{"Skill4"};
inline constexpr engine::Message<void> Skill5{"Skill5"};
inline constexpr engine::Message<void> Skill6{"Skill6"};
inline constexpr engine::Message<void> Skill7{"Skill7"};
inline constexpr engine::Message<void> Skill8{"Skill8"};
// The last letter picks the tier (R regular, L legendary, E epic) and the first word the currency
// paid.
inline constexpr engine::Message<void> CoinraiseSkillR{"CoinraiseSkillR"};
inline constexpr engine::Message<void> DiamondsraiseSkillR{"DiamondsraiseSkillR"};
inline constexpr engine::Message<void> CoinraiseSkillL{"CoinraiseSkillL"};
inline constexpr engine::Message<void> DiamondsraiseSkillL{"DiamondsraiseSkillL"};
inline constexpr engine::Message<void> CoinraiseSkillE{"CoinraiseSkillE"};
inline constexpr engine::Message<void> DiamondsraiseSkillE{"DiamondsraiseSkillE"};
inline constexpr engine::Message<void> Prices{"Prices"};
inline constexpr engine::Message<void> Tick{"Tick"};
inline constexpr engine::Message<void> UnlockImage{"UnlockImage"};

// Handled by SkillsetSelect, Talents.
inline constexpr engine::Message<void> RefreshUnlocks{"Unlock"};

// Handled by Talents.
inline constexpr engine::Message<void> BuyCoins{"BuyCoins"};
inline constexpr engine::Message<void> BuyDiamonds{"BuyDiamonds"};
inline constexpr engine::Message<void> CloseTalents{"CloseTalents"};
// Raises no level despite its name: the handler writes the levels held by the panel back to the
// profile.
inline constexpr engine::Message<void> GetLevelUp{"GetLevelUp"};

// Handled by Upgrades.
inline constexpr engine::Message<void> raiseHPcoin{"raiseHPcoin"};
inline constexpr engine::Message<void> raiseHPdiamonds{"raiseHPdiamonds"};
inline constexpr engine::Message<void> raiseBoostcoin{"raiseBoostcoin"};
inline constexpr engine::Message<void> raiseBoostdiamonds{"raiseBoostdiamonds"};
inline constexpr engine::Message<void> raiseControlcoin{"raiseControlcoin"};
inline constexpr engine::Message<void> raiseControldiamonds{"raiseControldiamonds"};

} // namespace msgs
