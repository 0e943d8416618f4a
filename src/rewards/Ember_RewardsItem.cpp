/*
 * Describes one reward to the reflector, so that the same record can be filled in the pools, on an
 * entry and in the drawn week.
 */
#include "rewards/Ember_RewardsItem.h"

#include "platform/reflect/Reflector.h"

namespace Quillory::Rewards {

void Ember_RewardsItem::reflect(engine::Reflector& r) {
    r.field("rewardName", rewardName).help("Name shown; unique across the pools, no , | or ~");
    r.field("rewardImage", rewardImage).help("Texture shown");
    r.field("rewardAmount", rewardAmount).help("How much a claim gives");
    r.field("rewardKey", rewardKey).help("Profile key a claim adds the amount to; empty adds nothing");
}

} // namespace Quillory::Rewards
