#pragma once

#include "platform/core/Component.h"

// A relic in the scenery: it turns slowly and leaves the scene the moment the player's aircraft touches it
// (the aircraft's RelicManager counts it).
class Relic : public engine::Component {
    VOLANTIS_COMPONENT(Relic)
public:
    void reflect(engine::Reflector& r) override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    float SpinSpeed = 60.0f; // degrees a second about the vertical
};
