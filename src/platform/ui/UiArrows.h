#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

#include <vector>

namespace engine {

// A carousel's stepping: while its object is shown in the focused scope, the left and right arrows (up and
// down for a vertical one), the gamepad's d-pad sideways and shoulder buttons, and the mouse wheel call these
// instead of moving the focus.
class UiArrows : public Component {
    VOLANTIS_COMPONENT(UiArrows)
public:
    bool vertical = false;
    std::vector<UiCall> onPrevious;
    std::vector<UiCall> onNext;

    void reflect(Reflector& r) override;
};

} // namespace engine
