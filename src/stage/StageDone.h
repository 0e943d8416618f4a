#pragma once

#include "platform/core/Component.h"

// The stage-completed screen: each entry into the scene pays 10 diamonds and 1000 coins as it starts; its
// button goes back to the main menu.
class StageDone : public engine::Component {
    VOLANTIS_COMPONENT(StageDone)
public:
    static constexpr int RewardDiamonds = 10;
    static constexpr int RewardCoins = 1000;

    void reflect(engine::Reflector& r) override;
    void start() override;
    // The button: fade to "Menu". Without that scene the screen stays.
    void ReturToMain();
};
