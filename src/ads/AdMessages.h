#pragma once

#include "platform/reflect/Message.h"

// The messages the ad service answers (buttons named by scene data). How to add one: see Message.h.
namespace msgs {

// Handled by AdService.
inline constexpr engine::Message<void> DisplayInterstitial{"DisplayInterstitial"};
inline constexpr engine::Message<void> DisplayRewarded{"DisplayRewarded"};
inline constexpr engine::Message<void> DisplayRewardedx2c{"DisplayRewardedx2c"};

} // namespace msgs
