/*
 * Exposes a reward's fields to the reflector by name; being a plain struct, it has no base to
 * call.
 */
#include "rewards/Ember_RewardsItem.h"

#include "platform/reflect/Reflector.h"

namespace Quillory::Rewards {

void Ember_RewardsItem::reflect(engine::Reflector& r) {
    r.field("rewardName", rewardName);
    r.field("rewardImage", rewardImage);
    r.field("rewardAmount", rewardAmount);
    r.field("rewardKey", rewardKey);
}

} // namespace Quillory::Rewards
