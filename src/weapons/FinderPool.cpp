#include "weapons/FinderPool.h"

#include "platform/reflect/Reflector.h"

#include <algorithm>

namespace OrdnexWeaponSystem {

void FinderPool::reflect(engine::Reflector& r) { r.field("TargetTypeCount", TargetTypeCount); }

TargetCollector* FinderPool::FindTargetTag(std::string_view tag) {
    auto it = TargetList.find(tag);
    if (it == TargetList.end()) {
        TargetList.emplace(std::string(tag), TargetCollector(scene(), tag));
        return nullptr;
    }
    it->second.IsActive = true;
    return &it->second;
}

void FinderPool::ClearTarget() { TargetList = {}; }

void FinderPool::update() {
    int refreshed = 0;
    for (auto& [tag, collector] : TargetList) {
        if (!collector.IsActive) continue;
        collector.SetTarget(tag);
        collector.IsActive = false;
        ++refreshed;
    }
    TargetTypeCount = std::max(TargetTypeCount, refreshed);
}

} // namespace OrdnexWeaponSystem
