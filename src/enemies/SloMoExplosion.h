#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// A big explosion's moment: the game runs at half speed for 0.7 s of game time, then at full speed again.
class SloMoExplosion : public engine::Component {
    VOLANTIS_COMPONENT(SloMoExplosion)
public:
    void start() override;
    // An effect that ends early still gives the game its full speed back.
    void onDisable() override;

private:
    engine::Routine slowMotion();

    bool slowed_ = false;
};
