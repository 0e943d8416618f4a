#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The first tutorial: its overlay is shown until the player finishes it once.
class Tutorial : public engine::Component {
    VOLANTIS_COMPONENT(Tutorial)
public:
    engine::Ref<engine::SceneObject> GameTutorial;

    void TutEnded();

    void reflect(engine::Reflector& r) override;
    void start() override;
};
