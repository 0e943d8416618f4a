#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <iosfwd>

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

// Runs the program for parsed options; returns the exit status.
int runProgram(const Options& options, std::ostream& out, std::ostream& err);

} // namespace app
