#include "enemies/AIFinderPool.h"

#include "enemies/Volantis.h"
#include "platform/reflect/Reflector.h"

#include <algorithm>

namespace VolantisKit {

void AIFinderPool::reflect(engine::Reflector& r) { r.field("TargetTypeCount", TargetTypeCount); }

// Registered already when the scene wakes, so pilots that start in the same frame find it.
void AIFinderPool::awake() { Volantis::AIPool = this; }

void AIFinderPool::start() { Volantis::AIPool = this; }

TargetCollector* AIFinderPool::FindTargetTag(std::string_view tag) {
    auto it = TargetList.find(tag);
    if (it == TargetList.end()) {
        TargetList.emplace(std::string(tag), TargetCollector(scene(), tag));
        return nullptr;
    }
    it->second.IsActive = true;
    return &it->second;
}

void AIFinderPool::ClearTarget() { TargetList = {}; }

void AIFinderPool::update() {
    int refreshed = 0;
    for (auto& [tag, collector] : TargetList) {
        if (!collector.IsActive) continue;
        collector.SetTarget(tag);
        collector.IsActive = false;
        ++refreshed;
    }
    TargetTypeCount = std::max(TargetTypeCount, refreshed);
}

} // namespace VolantisKit
