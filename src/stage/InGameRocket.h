#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <array>

// Shows the rocket model of the equipped skill set ("skillset" 0..8) on the aircraft; any other value shows
// none.
class InGameRocket : public engine::Component {
    VOLANTIS_COMPONENT(InGameRocket)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;

    std::array<engine::Ref<engine::SceneObject>, 9> s;
};
