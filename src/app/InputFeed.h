#pragma once

#include "app/LookBack.h"
#include "platform/core/Ref.h"
#include "platform/input/ControlsFile.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputReplay.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class ControlsPage;
class Engine;
} // namespace engine

namespace app {

// What drives engine::Input between frames, windowed or headless: a replay file (--input) and the desktop
// mapping of keys, gamepads and the mouse onto the game's touch areas. Real devices (SDL events) reach the
// mapping and Input from the window.
//
// Each frame it hands the mapping the touch areas the player's controls laid out (so a resized window
// changes nothing), locks the cursor for mouse flight while the game runs, and carries out the actions that
// are not touches: the next camera, looking back and the controls page.
class InputFeed {
public:
    // The defaults from data/input/desktop.json under `dataRoot` (the built-in ones when it cannot be read),
    // then the player's saved controls from `controlsFile`, where the controls page saves them too.
    InputFeed(const std::filesystem::path& dataRoot, const std::filesystem::path& controlsFile);
    // The defaults alone, with nowhere to save (tests and tools).
    explicit InputFeed(const std::filesystem::path& dataRoot);

    // Loads a replay (InputReplay::load); false with one line in `error` naming the file and line.
    bool loadReplay(const std::filesystem::path& file, std::string& error);
    // Where a replay's resize goes (the window resizes itself); without it the Screen size is set.
    void onResize(std::function<void(int, int)> resize) { resize_ = std::move(resize); }
    // Where a replay's key presses go besides the menus: the window's own keys (F9, F12) for a windowed run.
    void onReplayedKey(std::function<void(SDL_Keycode)> key) { replayedKey_ = std::move(key); }
    // Puts a controls page into every scene that has none (windowed runs).
    void setControlsPage(bool on) { controlsPage_ = on; }

    // Before each engine frame: the replay's events for this frame, then the mapping's virtual fingers.
    void beforeFrame(engine::Engine& engine, float realDt);

    engine::InputMapping& mapping() { return mapping_; }
    // The touch areas of the player's controls, or the game's layout for the current screen before there
    // are any.
    static engine::TouchLayout layoutOf(engine::Engine& engine);
    // The touch areas handed to the mapping in the last beforeFrame.
    const engine::TouchLayout& touchLayout() const { return layout_; }

private:
    void attach(engine::Engine& engine);
    bool flying(engine::Engine& engine) const;
    void applyCursor(engine::Engine& engine);
    void replayMenuKeys(engine::Engine& engine);
    void actions(engine::Engine& engine);

    engine::InputMapping mapping_;
    std::optional<engine::ControlsFile> controls_;
    std::optional<engine::InputReplay> replay_;
    std::function<void(int, int)> resize_;
    std::function<void(SDL_Keycode)> replayedKey_;
    std::int64_t frame_ = 0;
    std::size_t menuKeyNext_ = 0; // the next replay event replayMenuKeys looks at
    bool attached_ = false;
    bool controlsPage_ = false;
    engine::Ref<engine::ControlsPage> controlsPageHere_; // the active scene's, as last found
    engine::TouchLayout layout_;
    int locked_ = -1;            // the cursor lock last applied
    bool menuSuspended_ = false; // the mapping rests because a menu is up
    LookBack lookBack_;
    engine::InputSource::Kind helpDevice_ = engine::InputSource::Kind::Key; // the device the help names
};

} // namespace app
