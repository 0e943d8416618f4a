#pragma once

#include "platform/core/Component.h"

// On the player's aircraft: when the stage starts it shows the confirmed aircraft's model in the stored
// paint, so the aircraft chosen in the hangar is the one flown. A stored choice outside the ten aircraft
// keeps the model the scene gave; a paint outside the six keeps its colour.
class SelectedAircraft : public engine::Component {
    VOLANTIS_COMPONENT(SelectedAircraft)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
};
