#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The map name of the stage selected in the carousel.
class NameManager : public engine::Component {
    VOLANTIS_COMPONENT(NameManager)
public:
    engine::Ref<engine::Text> MapName;

    void reflect(engine::Reflector& r) override;
    void update() override;
};
