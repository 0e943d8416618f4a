#include "app/InputFeed.h"

#include "aircraft/AircraftObjects.h"
#include "aircraft/FlightSystem.h"
#include "aircraft/FlightView.h"
#include "aircraft/MouseLock.h"
#include "aircraft/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/ui/ControlsPage.h"
#include "platform/ui/DesktopSettingsPage.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiNavKeys.h"
#include "stage/VolantisGame.h"

#include <algorithm>

namespace app {

InputFeed::InputFeed(const std::filesystem::path& dataRoot)
    : mapping_(engine::InputMapping::load(dataRoot / "input" / "desktop.json")) {}

InputFeed::InputFeed(const std::filesystem::path& dataRoot, const std::filesystem::path& controlsFile)
    : InputFeed(dataRoot) {
    controls_.emplace(controlsFile);
    controls_->load(mapping_);
}

bool InputFeed::loadReplay(const std::filesystem::path& file, std::string& error) {
    replay_ = engine::InputReplay::load(file, error);
    menuKeyNext_ = 0;
    return replay_.has_value();
}

engine::TouchLayout InputFeed::layoutOf(engine::Engine& engine) {
    VolantisKit::PlayerController* player = VolantisKit::VolantisGame::playerController.get();
    if (!player || &player->scene() != &engine.activeScene() || player->fireTouch.AreaTouch.width <= 0.0f)
        return engine::TouchLayout::forScreen(engine.screenWidth(), engine.screenHeight());
    engine::TouchLayout layout;
    layout.stick = player->controllerTouch.AreaTouch;
    layout.fire = player->fireTouch.AreaTouch;
    layout.throttle = player->sliceTouch.AreaTouch;
    // The controls read a drag of c pixels as c × S × 0.7 and the flight model clamps that to its input
    // limits, so full deflection is the drag that just reaches the limit (never more than the 1 pixel the
    // controls clamp the drag to).
    const float gain = player->AccelerationSensitivity * 0.7f;
    if (gain > 0.0f) {
        engine::Vector2 limit{2.0f, 1.0f};
        if (const VolantisKit::FlightSystem* f = player->flight.get()) {
            limit = f->LimitAxisControl;
            if (player->SimpleControl) limit.y = limit.x;
        }
        layout.fullDrag = {std::clamp(limit.x / gain, 0.01f, 1.0f), std::clamp(limit.y / gain, 0.01f, 1.0f)};
    }
    return layout;
}

void InputFeed::attach(engine::Engine& engine) {
    attached_ = true;
    auto& controls = engine::DesktopControls::of(engine);
    controls.attach(&mapping_, controls_ ? &*controls_ : nullptr);
    controls.onChange([this, &engine] { engine::UiSystem::of(engine).setHelpLines(mapping_.helpLines()); });
    controls.afterPhysics([this, &engine] {
        if (mapping_.held(engine::Action::LookBack) && !mapping_.suspended()) lookBack_.apply(engine);
    });
    controls.changed();
}

void InputFeed::beforeFrame(engine::Engine& engine, float realDt) {
    if (!attached_) attach(engine);
    lookBack_.restore();
    // The scene is searched only when the page found last is gone or in another scene.
    if (controlsPage_ && (!controlsPageHere_ || &controlsPageHere_->scene() != &engine.activeScene())) {
        engine::Scene& scene = engine.activeScene();
        controlsPageHere_ = scene.findFirst<engine::ControlsPage>(true);
        if (!controlsPageHere_)
            controlsPageHere_ = &scene.createObject("ControlsPage").addComponent<engine::ControlsPage>();
        if (!scene.findFirst<engine::DesktopSettingsPage>(true))
            scene.createObject("DesktopSettingsPage").addComponent<engine::DesktopSettingsPage>();
    }
    engine::Input& input = engine::Input::of(engine);
    if (replay_) {
        replayMenuKeys(engine);
        replay_->apply(frame_, input, &mapping_, resize_);
    }
    // On a menu the keys and the gamepad move the focus (UiFocus): the flight mapping rests, or its virtual
    // fingers would press whatever widget lies under them.
    // (The controls page suspends it too: only the end of a menu lifts the menu's suspension.)
    const bool menu = engine::UiFocus::of(engine).navigating();
    if (menu || menuSuspended_) mapping_.setSuspended(menu);
    menuSuspended_ = menu;
    applyCursor(engine);
    engine::UiFocus::of(engine).setSteering(mapping_.mouseCaptured() || flying(engine));
    layout_ = layoutOf(engine);
    mapping_.update(input, realDt, layout_);
    if (mapping_.lastDevice() != helpDevice_) {
        helpDevice_ = mapping_.lastDevice();
        engine::UiSystem::of(engine).setHelpLines(mapping_.helpLines());
    }
    actions(engine);
    ++frame_;
}

// Mouse flight holds the cursor only while the player flies: a pause, the death screen, a bonus card, an ad,
// the help, the controls page or a scene without the player's aircraft (the completed stage, the menu) frees
// it, so the mouse clicks their buttons.
bool InputFeed::flying(engine::Engine& engine) const {
    if (engine.time().timeScale() <= 0.0f || mapping_.suspended()) return false;
    if (engine::UiSystem::of(engine).helpVisible()) return false;
    const VolantisKit::PlayerController* player = VolantisKit::VolantisGame::playerController.get();
    return player && &player->scene() == &engine.activeScene() && player->Active && player->flight.get();
}

void InputFeed::applyCursor(engine::Engine& engine) {
    const bool lock = mapping_.mouseFlight() && flying(engine);
    mapping_.setMouseCaptured(lock);
    if (locked_ != static_cast<int>(lock)) MouseLock::MouseLocked(engine, lock);
    locked_ = lock;
}

// A replayed key or pad button goes where the window sends a real one: besides the desktop controls, the
// arrows, Tab, Enter and Escape (the pad's d-pad, A and B) move the menus' focus, F1 shows the help, and the
// window's own keys go to onReplayedKey.
void InputFeed::replayMenuKeys(engine::Engine& engine) {
    const auto& events = replay_->events();
    for (; menuKeyNext_ < events.size() && events[menuKeyNext_].frame <= frame_; ++menuKeyNext_) {
        const engine::InputReplay::Event& e = events[menuKeyNext_];
        if (e.kind == engine::InputReplay::Event::Kind::PadButton && e.down) {
            SDL_Event pad{};
            pad.type = SDL_CONTROLLERBUTTONDOWN;
            pad.cbutton.button = static_cast<Uint8>(e.padButton);
            if (engine::NavCommand c; engine::navCommandFor(pad, c)) engine::UiFocus::of(engine).queue(c);
            continue;
        }
        if (e.kind != engine::InputReplay::Event::Kind::Key || !e.down) continue;
        SDL_Event sdl{};
        sdl.type = SDL_KEYDOWN;
        sdl.key.keysym.scancode = e.key;
        // The layout-free key codes (a headless run has no keyboard layout to ask); the menu keys have no
        // other.
        switch (e.key) {
        case SDL_SCANCODE_RETURN: sdl.key.keysym.sym = SDLK_RETURN; break;
        case SDL_SCANCODE_TAB: sdl.key.keysym.sym = SDLK_TAB; break;
        case SDL_SCANCODE_ESCAPE: sdl.key.keysym.sym = SDLK_ESCAPE; break;
        default: sdl.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(e.key); break;
        }
        if (sdl.key.keysym.sym == SDLK_F1) engine::UiSystem::of(engine).toggleHelp();
        if (replayedKey_) replayedKey_(sdl.key.keysym.sym);
        if (engine::NavCommand c; engine::navCommandFor(sdl, c)) engine::UiFocus::of(engine).queue(c);
    }
}

void InputFeed::actions(engine::Engine& engine) {
    if (mapping_.suspended()) return;
    if (mapping_.pressed(engine::Action::Camera)) {
        engine::SceneObject* holder = engine.activeScene().find(paths::FlightCamera);
        if (auto* view = holder ? holder->getComponent<VolantisKit::FlightView>() : nullptr)
            view->SwitchCameras();
    }
}

} // namespace app
