#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// The ad-reward button: usable once per waiting period on the device clock, with a countdown while it waits.
// The last use is kept in "LastAddOpen", which every ad-reward button shares (the chest panel's and the
// menu's FREE GEM): using one makes the others wait too. It grants nothing itself (the rewarded ad does).
class AddReward : public engine::Component {
    VOLANTIS_COMPONENT(AddReward)
public:
    engine::Ref<engine::Text> AddTimer;
    float msToWaitA = 5000.0f;
    engine::Ref<engine::Button> chestButtonA;
    std::uint64_t lastAddOpen = 0;
    engine::Ref<engine::SceneObject> RewardpanelA;
    engine::Ref<engine::SceneObject> TimerAdd;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    bool IsAddReady() const;
    void GiftA();
    void OKa();

private:
    void reload();
    std::string savedText_; // "LastAddOpen" as last read
};
