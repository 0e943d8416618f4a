#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace OrdnexWeaponSystem {

// The objects that carried one tag when the list was last filled. Entries may have been destroyed since;
// readers check each one.
class TargetCollector {
public:
    TargetCollector(engine::Scene& scene, std::string_view tag);

    // Refills Targets with the objects carrying the tag now.
    void SetTarget(std::string_view tag);

    std::vector<engine::Ref<engine::SceneObject>> Targets;
    bool IsActive = false; // asked for since the last refresh

private:
    engine::Scene* scene_;
};

} // namespace OrdnexWeaponSystem
