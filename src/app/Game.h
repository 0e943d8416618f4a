#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Registers every component type the scene files can name (the same as registerGameTypes() from
// game/GameTypes.h, which game code and tests use).
void registerAllTypes();

// Where data/ is: $VOLANTIS_DATA_DIR, else the data folder installed beside the program, else the source
// tree.
std::filesystem::path findDataRoot();

// Where the log and the crash reports are kept: $XDG_STATE_HOME/volantis, or ~/.local/state/volantis.
std::filesystem::path stateFolder();

// The engine systems every run has, made before the first scene: input, UI, sound and rendering (the engine
// calls them in SystemOrder whichever is made first). Headless, they have null backends: no picture, no
// sound, and the renderer is given no scene to collect.
void addEngineSystems(engine::Engine& engine, bool headless);

// One run of the game, from its start to its last frame, as one object: the desktop's loop and the browser's
// animation callbacks drive the same frame().
class GameRun {
public:
    // The run for parsed options, ready for its first frame; null, with the exit status in `status`, when the
    // program ends before it (--help, prefs, a profile refused, a window or a scene that cannot be had).
    static std::unique_ptr<GameRun> start(const Options& options, std::ostream& out, std::ostream& err,
                                          int& status);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One frame (events, input, the engine's frame, the autoplay, the picture); false when the run is over
    // instead: the window closed, --frames done, a stop signal, a quit from the game, the autoplay finished.
    bool frame();
    // After the last frame: what the run leaves on stdout, the profile written; returns the exit status.
    int finish();
    // The active scene's name ("Menu", a stage's).
    const std::string& sceneName() const;

private:
    struct State;
    explicit GameRun(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

// Runs the program for parsed options, frame after frame; returns the exit status.
int runProgram(const Options& options, std::ostream& out, std::ostream& err);

} // namespace app
