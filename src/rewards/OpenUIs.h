#pragma once

#include "platform/core/Component.h"

// Opens the rewards screen from a button.
class OpenUIs : public engine::Component {
    VOLANTIS_COMPONENT(OpenUIs)
public:
    engine::Ref<engine::SceneObject> rewardsUi;

    void reflect(engine::Reflector& r) override;
    void OpenRewardsUI();
};
