#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace VolantisKit {

// An aircraft against the scenery: every new contact with an object of one of the Tag tags costs Damage hit
// points (with a crash sound); touching the airport tells the flight model it is landing.
class FlightOnHit : public engine::Component {
    VOLANTIS_COMPONENT(FlightOnHit)
public:
    void reflect(engine::Reflector& r) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;

    std::vector<std::string> Tag{"Scene"};
    std::string AirportTag = "Airport";
    int Damage = 100;
    std::vector<std::string> SoundOnHit; // clip names
};

} // namespace VolantisKit
