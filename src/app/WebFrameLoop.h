#pragma once

#include "app/CommandLine.h"

#include <iosfwd>

namespace app {

// The browser's main loop: the run is started, then each of the browser's animation callbacks runs one
// frame of it (the page's requestAnimationFrame pace), and the function returns at once so the page stays
// responsive. After each frame the player's folder is copied to the browser's database if the frame wrote to
// it. When the run ends, its exit status goes to the page (Module.onGameEnd).
int runProgramEachFrame(const Options& options, std::ostream& out, std::ostream& err);

} // namespace app
