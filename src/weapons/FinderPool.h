#pragma once

#include "platform/core/Component.h"
#include "weapons/TargetCollector.h"

#include <map>
#include <string>
#include <string_view>

namespace OrdnexWeaponSystem {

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

    std::map<std::string, TargetCollector, std::less<>> TargetList;
    int TargetTypeCount = 0; // most lists refreshed in one frame so far
};

} // namespace OrdnexWeaponSystem
