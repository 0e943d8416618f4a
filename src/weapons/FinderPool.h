#pragma once

#include "platform/core/Component.h"
#include "weapons/TargetCollector.h"

#include <map>
#include <string>
#include <string_view>

namespace OrdnexWeaponSystem {

// One target list per tag, as the weapons' and the pilots' finders keep them.
using TargetLists = std::map<std::string, TargetCollector, std::less<>>;

// The tag's list as of the last refresh, marked as wanted. The first request for a tag only starts its list
// and returns null; the list is there from the next request on.
TargetCollector* findTargetTag(TargetLists& lists, engine::Scene& scene, std::string_view tag);
// Rebuilds the lists asked for since the last refresh; returns how many.
int refreshWantedLists(TargetLists& lists);

// The scene's shared target finder: one list per tag, rebuilt at most once a frame and only while somebody
// keeps asking for it, so weapons never search the scene by tag themselves.
class FinderPool : public engine::Component {
    VOLANTIS_COMPONENT(FinderPool)
public:
    void reflect(engine::Reflector& r) override;
    void update() override;

    // The tag's list as of the last refresh. The first request for a tag only starts its list and returns
    // null; the list is there from the next request on.
    TargetCollector* FindTargetTag(std::string_view tag);
    // Forgets every list.
    void ClearTarget();

    TargetLists TargetList;
    int TargetTypeCount = 0; // most lists refreshed in one frame so far
};

} // namespace OrdnexWeaponSystem
