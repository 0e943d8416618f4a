#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

// The lock state of the stage selected in the carousel: a locked stage greys out both mode buttons and shows
// its lock cover.
class LevelLock : public engine::Component {
    VOLANTIS_COMPONENT(LevelLock)
public:
    engine::Ref<engine::Button> ButtonDM;
    engine::Ref<engine::Button> ButtonSM;
    engine::Ref<engine::SceneObject> SM;
    engine::Ref<engine::SceneObject> Locked;

    void reflect(engine::Reflector& r) override;
    void update() override;
};
