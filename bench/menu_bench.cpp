// The main menu: a cold start of the real program to its first drawn menu frame (windowed, software GL
// offscreen unless a display is given), and the menu's frame at 1280 x 720 (the hangar's 3D aircraft on its
// turntable, the balances and panels drawn by the UI renderer), windowed and headless.
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiFocus.h"

#include "DrawnFrames.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr float FrameTime = 1.0f / 90.0f;

std::filesystem::path programPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("volantis") : self.parent_path() / "volantis";
}

// The whole program, started afresh each time: one frame of the menu drawn and shown, then it quits. The
// time includes leaving, so it is an upper bound of the time to the first frame.
void BM_MenuColdStart(benchmark::State& state) {
    const auto program = programPath();
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("the volantis program is not built beside the benchmark");
        return;
    }
    const auto dir =
        std::filesystem::temp_directory_path() / ("volantis-menu-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string video = std::getenv("DISPLAY") ? "x11" : "offscreen";
    const std::string cmd = "SDL_VIDEODRIVER=" + video + " SDL_AUDIODRIVER=dummy '" + program.string() +
                            "' --frames 1 --profile '" + (dir / "profile.sqlite3").string() +
                            "' >/dev/null 2>&1";
    for (auto _ : state) {
        std::filesystem::remove(dir / "profile.sqlite3"); // a first start: fresh profile
        const auto t0 = std::chrono::steady_clock::now();
        const int status = std::system(cmd.c_str());
        const auto t1 = std::chrono::steady_clock::now();
        if (status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::filesystem::remove_all(dir);
    state.SetLabel("volantis --frames 1, " + video);
}

struct Menu {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine;

    explicit Menu(bool headless) {
        app::registerAllTypes();
        app::addEngineSystems(engine, headless);
        engine::UiFocus::of(engine);
        engine.setPrefs(&prefs);
        prefs.setInt("Tutorial", 2);
        engine::installDataLoaders(engine, app::findDataRoot());
        engine.scenes().load("Menu");
        for (int i = 0; i < 90; ++i) engine.frame(FrameTime); // past the first frame's start-up work
    }
};

void BM_MenuFrameWindowed(benchmark::State& state) {
    auto window = bench::openHiddenWindow(state);
    if (!window) return;
    Menu menu(false);
    // With a shop panel open over the hangar: the heaviest menu screen.
    if (state.range(0) == 1)
        if (engine::SceneObject* panel = menu.engine.activeScene().findIncludingInactive("/UI/Panels/Skills"))
            panel->setActive(true);
    bench::drawFrames(
        state, menu.engine, *window, [&] { menu.engine.frame(FrameTime); },
        state.range(0) ? "skill panel open, " : "hangar, ");
}

void BM_MenuFrameHeadless(benchmark::State& state) {
    Menu menu(true);
    for (auto _ : state) menu.engine.frame(FrameTime);
}

} // namespace

BENCHMARK(BM_MenuColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_MenuFrameWindowed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenuFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
