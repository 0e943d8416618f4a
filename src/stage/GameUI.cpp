#include "stage/GameUI.h"

#include "aircraft/PlayerController.h"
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
    if (PlayerController* controls = VolantisGame::playerController.get()) controls->Active = false;
    if (engine::SceneObject* screen = DeadScreen.get()) screen->setActive(true);
    if (engine::SceneObject* button = PauseButton.get()) button->setActive(false);
}

} // namespace VolantisKit
