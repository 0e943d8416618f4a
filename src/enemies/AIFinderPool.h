#pragma once

#include "platform/core/Component.h"
#include "weapons/FinderPool.h"

#include <map>
#include <string>
#include <string_view>

namespace VolantisKit {

// The pilots' list of one tag: the same collector the weapons use.
using TargetCollector = OrdnexWeaponSystem::TargetCollector;

// The pilots' and turrets' target finder, the twin of the weapons' finder: one list per tag, rebuilt at most
// once a frame and only while somebody keeps asking for it. Registers itself in Volantis when it wakes.
class AIFinderPool : public engine::Component {
    VOLANTIS_COMPONENT(AIFinderPool)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void update() override;

    // The tag's list as of the last refresh. The first request for a tag only starts its list and returns
    // null; the list is there from the next request on.
    TargetCollector* FindTargetTag(std::string_view tag);
    void ClearTarget();

    OrdnexWeaponSystem::TargetLists TargetList;
    int TargetTypeCount = 0; // most lists refreshed in one frame so far
};

} // namespace VolantisKit
