/*
 * Adds the reward components to the shared type registry and then registers the pictures they draw
 * with, so one call sets up both.
 */
#include "rewards/RewardsTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "rewards/AddReward.h"
#include "rewards/Ember_ClosePanel.h"
#include "rewards/Ember_RewardOnItem.h"
#include "rewards/Ember_RewardsList.h"
#include "rewards/Ember_RewardsManager.h"
#include "rewards/Ember_closeObject.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/Gift.h"
#include "rewards/GridLayout.h"
#include "rewards/NotificationManager.h"
#include "rewards/OneTimeOffer.h"
#include "rewards/OpenUIs.h"
#include "rewards/RewardTextures.h"
#include "rewards/TimeManager.h"
#include "rewards/TimedReward.h"
#include "rewards/WheelFace.h"

// The registry is a single shared instance, so the types added here are visible to whoever asks it
// afterwards.
void registerRewardsTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<Quillory::TimeMan::TimeManager>();
    r.add<Quillory::Rewards::Ember_RewardsList>();
    r.add<Quillory::Rewards::Ember_RewardOnItem>();
    r.add<Quillory::Rewards::Ember_RewardsManager>();
    r.add<Quillory::Rewards::Ember_ClosePanel>();
    r.add<Quillory::Rewards::Ember_closeObject>();
    r.add<TimedReward>();
    r.add<AddReward>();
    r.add<Gift>();
    r.add<OneTimeOffer>();
    r.add<OpenUIs>();
    r.add<NotificationManager>();
    r.add<FortuneWheelManager>();
    r.add<WheelFace>();
    r.add<GridLayout>();
    // Supplies, among others, "fortune_wheel" and "wheel_pointer", the pictures WheelFace names by
    // default.
    registerRewardTextures();
}
