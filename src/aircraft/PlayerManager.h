#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Indicator;
namespace VolantisKit {
class PlayerController;
}

// Sits on the player's aircraft and hands its cockpit cameras to the chase camera's list. The chase camera
// also finds the aircraft through it.
class PlayerManager : public engine::Component {
    VOLANTIS_COMPONENT(PlayerManager)
public:
    void reflect(engine::Reflector& r) override;

    void awake() override;
    void start() override;

    engine::Ref<VolantisKit::PlayerController> PlayerControl;
    engine::Ref<Indicator> Indicate;
};
