#pragma once

#include "aircraft/PickUp.h"

namespace VolantisKit {

// A coin, diamond, red diamond or skin star; lives 25 s.
class DiamondCollect : public PickUp {
    VOLANTIS_COMPONENT(DiamondCollect)
protected:
    float lifetime() const override { return 25.0f; }
    bool effectFirst() const override { return false; }
};

} // namespace VolantisKit
