#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace VolantisKit {

class FlightSystem;

// Base of the death handlers of an aircraft: hears "OnDead" from its hit points.
class FlightOnDead : public engine::Component {
    VOLANTIS_COMPONENT(FlightOnDead)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;

    virtual void OnDead() {}

    engine::Ref<FlightSystem> flight;
};

} // namespace VolantisKit
