#pragma once

#include "platform/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The timed chest: opens once per waiting period (measured by RewardClock), grants 2500 coins, 5 red diamonds
// or 50 diamonds, and schedules a reminder for a day later. The last opening is kept in "LastChestOpen", what
// is left of the wait in "ChestWait".
class TimedReward : public engine::Component {
    VOLANTIS_COMPONENT(TimedReward)
public:
    float msToWait = 5000.0f;
    engine::Ref<engine::Button> chestButton;
    engine::Ref<engine::SceneObject> Rewardpanel;
    engine::Ref<engine::SceneObject> Coinz;
    engine::Ref<engine::SceneObject> RDS;
    engine::Ref<engine::SceneObject> Diamondz;
    engine::Ref<engine::SceneObject> Image1;
    // Optional: shows the time left until the chest opens again (empty while it is ready).
    engine::Ref<engine::Text> ChestTimer;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    bool IsChestReady() const;
    void Gift();
    void OK();
    void SendNotification48h();
};
