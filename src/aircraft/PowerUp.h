#pragma once

#include "aircraft/PickUp.h"

namespace VolantisKit {

// A boost or ammunition power-up; lives 25 s.
class PowerUp : public PickUp {
    VOLANTIS_COMPONENT(PowerUp)
protected:
    float lifetime() const override { return 25.0f; }
    bool effectFirst() const override { return true; }
};

} // namespace VolantisKit
