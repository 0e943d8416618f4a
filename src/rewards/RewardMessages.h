#pragma once

#include "platform/reflect/Message.h"

// The messages the reward screens answer (buttons named by scene data). How to add one: see Message.h.
namespace msgs {

// Handled by AddReward.
inline constexpr engine::Message<void> GiftA{"GiftA"};
inline constexpr engine::Message<void> OKa{"OKa"};

// Handled by Ember_ClosePanel.
inline constexpr engine::Message<void> OnPointerClick{"OnPointerClick"};

// Handled by Ember_RewardsManager.
inline constexpr engine::Message<void> ClaimDailyReward{"ClaimDailyReward"};
inline constexpr engine::Message<void> ResetDailyRewards{"ResetDailyRewards"};
inline constexpr engine::Message<void> DebugNextDay{"DebugNextDay"};
inline constexpr engine::Message<void> DebugRewardAvailable{"DebugRewardAvailable"};
inline constexpr engine::Message<void> DebugShowReset{"DebugShowReset"};
inline constexpr engine::Message<void> ResetDebug{"ResetDebug"};
inline constexpr engine::Message<void> ResetPrefStore{"ResetPrefStore"};

// Handled by Ember_closeObject.
inline constexpr engine::Message<void> Close{"Close"};

// Handled by FortuneWheelManager.
inline constexpr engine::Message<void> TurnWheel{"TurnWheel"};

// Handled by Gift.
inline constexpr engine::Message<void> Open1{"Open1"};
inline constexpr engine::Message<void> Open2{"Open2"};

// Handled by Gift, TimedReward.
inline constexpr engine::Message<void> OK{"OK"};

// Handled by NotificationManager.
inline constexpr engine::Message<void> CreateNotifChannel{"CreateNotifChannel"};
inline constexpr engine::Message<void> SendNotification5h{"SendNotification5h"};
inline constexpr engine::Message<void> SendNotification24h{"SendNotification24h"};
inline constexpr engine::Message<void> SendNotification7d{"SendNotification7d"};

// Handled by NotificationManager, TimedReward.
inline constexpr engine::Message<void> SendNotification48h{"SendNotification48h"};

// Handled by OneTimeOffer.
inline constexpr engine::Message<void> Claim{"Claim"};
inline constexpr engine::Message<void> closeOneTime{"closeOneTime"};

// Handled by OpenUIs.
inline constexpr engine::Message<void> OpenRewardsUI{"OpenRewardsUI"};

// Handled by TimeManager.
inline constexpr engine::Message<void> OpenRewardsPanel{"OpenRewardsPanel"};

// Handled by TimedReward.
inline constexpr engine::Message<void> Gift{"Gift"};

} // namespace msgs
