#pragma once

#include "platform/core/Component.h"

namespace VolantisKit {

// Marks the centre of the battle area. With FixedFloor the pilots never steer below its height.
class BattleCenter : public engine::Component {
    VOLANTIS_COMPONENT(BattleCenter)
public:
    void reflect(engine::Reflector& r) override;

    bool FixedFloor = true;
};

} // namespace VolantisKit
