#include "enemies/AIFinderPool.h"

#include "enemies/Volantis.h"
#include "platform/reflect/Reflector.h"

#include <algorithm>

namespace VolantisKit {

void AIFinderPool::reflect(engine::Reflector& r) {
    r.field("TargetTypeCount", TargetTypeCount).help("Most target lists refreshed in one frame so far");
}

// Registered already when the scene wakes, so pilots that start in the same frame find it.
void AIFinderPool::awake() { Volantis::AIPool = this; }

TargetCollector* AIFinderPool::FindTargetTag(std::string_view tag) {
    return OrdnexWeaponSystem::findTargetTag(TargetList, scene(), tag);
}

void AIFinderPool::ClearTarget() { TargetList = {}; }

void AIFinderPool::update() {
    TargetTypeCount = std::max(TargetTypeCount, OrdnexWeaponSystem::refreshWantedLists(TargetList));
}

} // namespace VolantisKit
