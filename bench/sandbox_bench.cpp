// The real game frame in a window: the Sandbox scene (terrain, aircraft, drones, HUD widgets, overlay
// markers, particles) run by the engine and drawn by the GL backend and the UI renderer at 1280 x 720, in
// software GL offscreen unless a display is given. Also the same frame headless, to show what drawing costs.
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"

#include "DrawnFrames.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr float FrameTime = 1.0f / 90.0f;

struct Game {
    engine::PrefStore prefs{std::filesystem::temp_directory_path() / "volantis-sandbox-bench.sqlite3"};
    engine::Engine engine;

    explicit Game(bool headless) {
        app::registerAllTypes();
        app::addEngineSystems(engine, headless);
        engine.setPrefs(&prefs);
        engine::installDataLoaders(engine, app::findDataRoot());
        engine.scenes().load("Sandbox");
        for (int i = 0; i < 90; ++i) engine.frame(FrameTime); // past the first frame's start-up work
    }
};

void BM_SandboxWindowed(benchmark::State& state) {
    auto window = bench::openHiddenWindow(state);
    if (!window) return;
    Game game(false);
    bench::drawFrames(state, game.engine, *window, [&] { game.engine.frame(FrameTime); });
}

void BM_SandboxHeadless(benchmark::State& state) {
    Game game(true);
    for (auto _ : state) game.engine.frame(FrameTime);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_SandboxWindowed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandboxHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
