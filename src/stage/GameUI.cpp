#include "stage/GameUI.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/UiFocus.h"
#include "scenes/StageObjects.h"
#include "stage/PlayerControls.h"
#include "stage/StageMessages.h"
#include "stage/VolantisGame.h"

#include <string>

namespace VolantisKit {

void GameUI::reflect(engine::Reflector& r) {
    r.field("Mode", Mode).help("0 playing, 1 dead, 2 paused");
    r.field("PauseButton", PauseButton).help("Hidden while the pause or death screen is up");
    r.field("reloadRocket", reloadRocket).help("Not used");
    r.field("reloadUlti", reloadUlti).help("Not used");
    r.state("currentTimeR", currentTimeR).help("Not used");
    r.state("currentTimeU", currentTimeU).help("Not used");
    r.field("PauseScreen", PauseScreen).help("Shown while paused");
    r.field("DeadScreen", DeadScreen).help("Shown when the aircraft is lost");
    r.field("Armor", Armor).help("Not used");
    r.field("rockets1", rockets1).help("Not used");
    r.field("ulti1", ulti1).help("Not used");
    r.field("ammoRocket1", ammoRocket1).help("Shows the rockets left");
    r.field("RocketsButton", RocketsButton).help("Interactable while rockets are left");
    r.field("UltiButton", UltiButton).help("Interactable while ultimates are left");
    r.field("HealthBar", HealthBar).help("Shows the player's hit points");
    r.method(msgs::PauseGame, &GameUI::PauseGame);
    r.method(msgs::Resume, &GameUI::Resume);
    r.method(msgs::MainMenu, &GameUI::MainMenu);
    r.method(msgs::Restart, &GameUI::Restart);
}

void GameUI::awake() {
    VolantisGame::gameUI = this;
    engine().setTargetFrameRate(TargetFrameRate);
}

void GameUI::start() {
    // A stage flies from its start, whatever the screen it was left from had frozen (a restart from the
    // pause screen, a controls page open when the scene changed).
    engine().time().setTimeScale(1.0f);
    currentTimeR = reloadRocket;
    currentTimeU = reloadUlti;
    if (PlayerControls* c = controls()) c->setControlsActive(true);
}

// The registered player controller, when it is alive and is the player's controls.
PlayerControls* GameUI::controls() const {
    // The cast gives null for an empty registration or another kind of controller, and the lookup
    // then falls back on the one findControls kept.
    if (auto* c = dynamic_cast<PlayerControls*>(VolantisGame::playerController.object())) return c;
    return dynamic_cast<PlayerControls*>(found_.get());
}

// A controller made after the stage started registers itself when it wakes; one that did not (or belongs to
// a scene that is gone) is looked for on the player's aircraft.
PlayerControls* GameUI::findControls() {
    if (PlayerControls* c = controls()) return c;
    engine::SceneObject* plane = scene().find(paths::PlayerAircraft);
    if (!plane) return nullptr;
    for (const auto& component : plane->components())
        if (auto* c = dynamic_cast<PlayerControls*>(component.get())) {
            found_ = component.get();
            return c;
        }
    return nullptr;
}

void GameUI::update() {
    engine::Engine& e = engine();
    if (leaving_ && !e.scenes().fading()) {
        // Still here after the fade: the menu scene did not load, so the flight stays where it was.
        leaving_ = false;
        Mode = leftMode_;
    }
    PlayerControls* player = controls();
    engine::Input& input = engine::Input::of(e);
    switch (Mode) {
    case Paused:
        if (player) player->setControlsActive(false);
        if (engine::SceneObject* screen = PauseScreen.get()) screen->setActive(true);
        input.setCursorVisible(true);
        input.setCursorLock(engine::CursorLockMode::None);
        e.time().setTimeScale(0.0f);
        break;
    case Dead:
        if (player) player->setControlsActive(false);
        if (engine::SceneObject* screen = DeadScreen.get()) screen->setActive(true);
        input.setCursorVisible(true);
        input.setCursorLock(engine::CursorLockMode::None);
        if (engine::SceneObject* button = PauseButton.get()) button->setActive(false);
        break;
    default:
        // Escape that closes the controls page or the help is theirs, not a pause.
        if (input.escapeDown() && !leaving_ && !resumed_ && !engine::UiFocus::of(e).keysHeld()) Mode = Paused;
        if (engine::SceneObject* button = PauseButton.get()) button->setActive(true);
        if (!player) {
            player = findControls();
        } else {
            if (engine::Slider* bar = HealthBar.get()) bar->setValue(static_cast<float>(player->hitPoints()));
            player->setControlsActive(true);
        }
        break;
    }
    weaponButtons(player);
    resumed_ = false;
}

void GameUI::weaponButtons(const PlayerControls* player) {
    // No player counts as no ammunition, which greys out both buttons and empties the rocket
    // count.
    const int rockets = player ? player->rocketAmmo() : 0;
    const int ultimates = player ? player->ultimateAmmo() : 0;
    if (engine::Button* b = RocketsButton.get()) b->interactable = rockets > 0;
    if (engine::Text* t = ammoRocket1.get())
        t->setText(rockets > 0 ? std::to_string(rockets) : std::string());
    if (engine::Button* b = UltiButton.get()) b->interactable = ultimates > 0;
}

void GameUI::Resume() {
    if (engine::SceneObject* screen = PauseScreen.get()) screen->setActive(false);
    Mode = Playing;
    resumed_ = true;
    engine().time().setTimeScale(1.0f);
}

void GameUI::MainMenu() {
    engine::Engine& e = engine();
    e.time().setTimeScale(1.0f);
    // Only the first press records the mode. A second press during the fade would find Playing
    // here and lose the paused or dead state to go back to.
    if (!leaving_) leftMode_ = Mode;
    leaving_ = true;
    // Leaves the paused state so that update does not set the time scale back to 0 while the fade
    // runs.
    Mode = Playing;
    e.scenes().fadeTo("Menu", engine::Color::black(), 2.0f);
}

// The pause screen stays (and the world frozen) under the fade; the reloaded stage's own menu starts it.
void GameUI::Restart() {
    engine::Engine& e = engine();
    e.scenes().fadeTo(e.scenes().activeSceneName(), engine::Color::white(), 2.0f);
}

} // namespace VolantisKit
