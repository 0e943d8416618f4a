#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "scenes/StageObjects.h"

#include <string>
#include <vector>

namespace OrdnexWeaponSystem {
class WeaponController;
}

namespace VolantisKit {

// A turret: after a random delay it turns towards the nearest target of its tags, fires when the target is
// nearly ahead, and looks for a new target every 3 seconds.
class AILook : public engine::Component {
    VOLANTIS_COMPONENT(AILook)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    std::vector<std::string> TargetTag{std::string(tags::Enemy)};
    int indexWeapon = 0;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<OrdnexWeaponSystem::WeaponController> weapon;
    float timeAIattack = 0.0f;
    float delay = 0.0f;
    float RandomDelay = 10.0f;

private:
    void chooseTarget();

    bool reportedNoFinder_ = false; // the missing AI finder is logged once
};

} // namespace VolantisKit
