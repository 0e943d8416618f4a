/*
 * Exposes the three pools to the reflector; the calendar's useFirstAndLastDays decides whether a
 * new week draws from them separately or merged.
 */
#include "rewards/Ember_RewardsList.h"

#include "platform/reflect/Reflector.h"

namespace Quillory::Rewards {

void Ember_RewardsList::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("firstDayOrAllRewards", firstDayOrAllRewards)
        .help("Day 1's pool (or the whole pool without first and last days)");
    r.field("midWeekRewards", midWeekRewards).help("Pool of days 2 to 7");
    r.field("lastDayRewards", lastDayRewards).help("Day 8's pool");
}

} // namespace Quillory::Rewards
