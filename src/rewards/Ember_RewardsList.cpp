/*
 * Exposes the three reward pools by name, after the base component has reflected its own part.
 */
#include "rewards/Ember_RewardsList.h"

#include "platform/reflect/Reflector.h"

namespace Quillory::Rewards {

void Ember_RewardsList::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("firstDayOrAllRewards", firstDayOrAllRewards);
    r.field("midWeekRewards", midWeekRewards);
    r.field("lastDayRewards", lastDayRewards);
}

} // namespace Quillory::Rewards
