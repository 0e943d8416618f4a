#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace VolantisKit {

// The in-game menu. Mode 0 is playing, 1 dead, 2 paused. For now it runs the death screen: once the stage
// manager reports the player dead, the controls are switched off, the death screen shows and the pause
// button goes; the world keeps running behind it.
class GameUI : public engine::Component {
    VOLANTIS_COMPONENT(GameUI)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void update() override;

    int Mode = 0;
    engine::Ref<engine::SceneObject> PauseButton;
    engine::Ref<engine::SceneObject> DeadScreen;
};

} // namespace VolantisKit
