#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The second tutorial, shown only after the first one was finished; showing it unlocks skill set 1.
class Tutorial2 : public engine::Component {
    VOLANTIS_COMPONENT(Tutorial2)
public:
    engine::Ref<engine::SceneObject> GameTutorial;

    void Tut2Ended();

    void reflect(engine::Reflector& r) override;
    void start() override;
};
