#include "stage/GameUI.h"

#include "platform/core/Messages.h"
#include "platform/reflect/Reflector.h"
#include "stage/VolantisGame.h"

namespace VolantisKit {

void GameUI::reflect(engine::Reflector& r) {
    r.field("Mode", Mode);
    r.field("PauseButton", PauseButton);
    r.field("DeadScreen", DeadScreen);
}

void GameUI::awake() { VolantisGame::gameUI = this; }

void GameUI::update() {
    if (Mode != 1) return;
    // The controller is the aircraft's; the menu reaches it through its object.
    if (auto* controls = dynamic_cast<engine::Component*>(VolantisGame::playerController.object()))
        engine::sendMessage(controls->object(), "SetControlsActive", false);
    if (engine::SceneObject* screen = DeadScreen.get()) screen->setActive(true);
    if (engine::SceneObject* button = PauseButton.get()) button->setActive(false);
}

} // namespace VolantisKit
