#pragma once

#include "platform/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The ad-reward button: usable once per waiting period (measured by RewardClock), with a countdown while it
// waits. The last use is kept in "LastAddOpen" and what is left of the wait in "AdWait", which every
// ad-reward button shares (the chest panel's and the menu's FREE GEM): using one makes the others wait too.
// It grants nothing itself (the rewarded ad does).
class AddReward : public engine::Component {
    VOLANTIS_COMPONENT(AddReward)
public:
    engine::Ref<engine::Text> AddTimer;
    float msToWaitA = 5000.0f;
    engine::Ref<engine::Button> chestButtonA;
    engine::Ref<engine::SceneObject> RewardpanelA;
    engine::Ref<engine::SceneObject> TimerAdd;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    bool IsAddReady() const;
    void GiftA();
    void OKa();
};
