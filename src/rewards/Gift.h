#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

// The level gifts earned in flight at levels 4 and 8 ("Gift": 1 the level-4 gift is waiting, 2 the level-8
// one, with the level-4 one after it). Each opens to 1000 coins, 2 red diamonds or a skin star.
class Gift : public engine::Component {
    VOLANTIS_COMPONENT(Gift)
public:
    engine::Ref<engine::SceneObject> GiftButton;
    engine::Ref<engine::SceneObject> RDimage;
    engine::Ref<engine::SceneObject> CoinImage;
    engine::Ref<engine::SceneObject> HammerImage;
    engine::Ref<engine::SceneObject> RewardPanel;
    engine::Ref<engine::Text> GiftNumbers;
    engine::Ref<engine::Text> LevelReached;

    void reflect(engine::Reflector& r) override;
    void start() override;

    void Open1();
    void Open2();
    void OK();

private:
    void open(int pending, const char* title);
};
