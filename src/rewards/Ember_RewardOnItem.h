#pragma once

#include "platform/core/Component.h"
#include "rewards/Ember_RewardsItem.h"

#include <array>

namespace engine {
class Image;
}

namespace Quillory::Rewards {

class Ember_RewardsManager;

enum class State { UNAVAILABLE = 0, AVAILABLE = 1, CLAIMED = 2 };
constexpr std::array<const char*, 3> enumNames(State) { return {"UNAVAILABLE", "AVAILABLE", "CLAIMED"}; }

// One calendar entry: colours its background by state every frame and shows its tick once claimed.
class Ember_RewardOnItem : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(Ember_RewardOnItem, "Quillory.Rewards.Ember_RewardOnItem")
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::SceneObject> complete;
    Ember_RewardsItem reward;
    State state = State::UNAVAILABLE;

    void reflect(engine::Reflector& r) override;
    // Every frame, in the colours of the calendar in `Ember_RewardsManager::rewardsManager`.
    void update() override;
    // Colours the background by state in the calendar's colours and shows the tick once claimed (the
    // calendar also calls it when it sets the state, so a claim shows at once).
    void show(const Ember_RewardsManager& calendar);
};

} // namespace Quillory::Rewards
