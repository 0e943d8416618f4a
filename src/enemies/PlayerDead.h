#pragma once

#include "enemies/FlightOnDead.h"

namespace VolantisKit {

// The player's death: the stage manager's game over.
class PlayerDead : public FlightOnDead {
    VOLANTIS_COMPONENT(PlayerDead)
public:
    void OnDead() override;
};

} // namespace VolantisKit
