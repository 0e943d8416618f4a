#pragma once

#include "platform/core/Component.h"
#include "rewards/Ember_RewardsItem.h"

#include <vector>

namespace Quillory::Rewards {

// The daily reward pools: day 1, days 2 to 7 and day 8 (or the whole pool in the first list).
class Ember_RewardsList : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(Ember_RewardsList, "Quillory.Rewards.Ember_RewardsList")
public:
    std::vector<Ember_RewardsItem> firstDayOrAllRewards;
    std::vector<Ember_RewardsItem> midWeekRewards;
    std::vector<Ember_RewardsItem> lastDayRewards;

    void reflect(engine::Reflector& r) override;
};

} // namespace Quillory::Rewards
