#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Fits a stage scene to the chosen mode when it starts: story mode ("GameMode" 1) keeps the wave spawner
// and its text and removes the deathmatch groups; deathmatch (0) does the opposite.
class GameMode : public engine::Component {
    VOLANTIS_COMPONENT(GameMode)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;

    engine::Ref<engine::SceneObject> enemy;
    engine::Ref<engine::SceneObject> friend_;
    engine::Ref<engine::SceneObject> wave;
    engine::Ref<engine::SceneObject> Text;
};
