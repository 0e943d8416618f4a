#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// Keeps an autopilot aircraft on its object chasing a goal object (plus an offset), for flights without an
// enemy pilot: the sandbox and the frame benchmark.
class AutopilotGoal : public engine::Component {
    VOLANTIS_COMPONENT(AutopilotGoal)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    engine::Ref<engine::SceneObject> Goal;
    engine::Vector3 Offset;
};
