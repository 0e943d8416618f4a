#pragma once

#include "aircraft/PickUp.h"

namespace VolantisKit {

// A health pick-up: it does not wait long; lives 10 s.
class HPcollect : public PickUp {
    VOLANTIS_COMPONENT(HPcollect)
protected:
    float lifetime() const override { return 10.0f; }
    bool effectFirst() const override { return false; }
};

} // namespace VolantisKit
