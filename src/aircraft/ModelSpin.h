#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// Turns its object about its own up axis at a steady rate, with a gentle bob: the hangar's turntable.
class ModelSpin : public engine::Component {
    VOLANTIS_COMPONENT(ModelSpin)
public:
    float DegreesPerSecond = 20.0f;
    float BobHeight = 0.0f; // units, up and down
    float BobSeconds = 4.0f;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

private:
    engine::Vector3 base_;
    float angle_ = 0.0f;
    float clock_ = 0.0f;
};
