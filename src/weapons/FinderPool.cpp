/*
 * Keeps target lists by tag and rebuilds them on demand. A request through FindTargetTag() marks a
 * list as wanted; the next update() rebuilds the marked lists and clears the marks, so a list must
 * be asked for again to stay fresh.
 */
#include "weapons/FinderPool.h"

#include "platform/reflect/Reflector.h"

#include <algorithm>

namespace OrdnexWeaponSystem {

void FinderPool::reflect(engine::Reflector& r) {
    r.field("TargetTypeCount", TargetTypeCount).help("Most target lists refreshed in one frame so far");
}

// The returned pointer survives the adding of other tags, as map entries do not move, but not
// ClearTarget().
TargetCollector* findTargetTag(TargetLists& lists, engine::Scene& scene, std::string_view tag) {
    auto it = lists.find(tag);
    if (it == lists.end()) {
        lists.emplace(std::string(tag), TargetCollector(scene, tag));
        return nullptr;
    }
    it->second.IsActive = true;
    return &it->second;
}

int refreshWantedLists(TargetLists& lists) {
    int refreshed = 0;
    for (auto& [tag, collector] : lists) {
        // A list nobody asked for keeps its old contents and costs no search.
        if (!collector.IsActive) continue;
        collector.SetTarget(tag);
        collector.IsActive = false;
        ++refreshed;
    }
    return refreshed;
}

TargetCollector* FinderPool::FindTargetTag(std::string_view tag) {
    return findTargetTag(TargetList, scene(), tag);
}

void FinderPool::ClearTarget() { TargetList = {}; }

// Keeps the peak: after frames with 2, 3 and 1 refreshed lists it reads 3.
void FinderPool::update() { TargetTypeCount = std::max(TargetTypeCount, refreshWantedLists(TargetList)); }

} // namespace OrdnexWeaponSystem
