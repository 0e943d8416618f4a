#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace VolantisKit {

// The main menu's balance display: red diamonds, skin stars, coins and diamonds every frame; sound comes on
// at the start when the player has it on.
class Mainmeu : public engine::Component {
    VOLANTIS_COMPONENT(Mainmeu)
public:
    std::string skin;                      // not used
    engine::Ref<engine::SceneObject> Logo; // not used
    engine::Ref<engine::Text> Highscore;   // shows "RedDiamonds"
    engine::Ref<engine::Text> Kills;       // shows "Skinstars"
    engine::Ref<engine::Text> Coins;
    engine::Ref<engine::Text> Diamonds;

    // Straight to the stage carousel, without a fade.
    void loadScene();

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;
};

} // namespace VolantisKit
