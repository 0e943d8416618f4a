#pragma once

#include "platform/core/Component.h"

// Hides the in-stage double-coin button once this flight's coins have been doubled ("DoubleC" is 1).
class CloseCoin : public engine::Component {
    VOLANTIS_COMPONENT(CloseCoin)
public:
    engine::Ref<engine::SceneObject> Coins;

    void reflect(engine::Reflector& r) override;
    void update() override;
};
