// The six stage worlds: how long each takes to load the first time (its ground, far ground, water and
// scenery built from nothing, headless), and the frame time of each in flight in a 1280 x 720 window drawn
// in software GL offscreen unless a display is given.
#include "app/Game.h"
#include "content/TerrainTheme.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"

#include "DrawnFrames.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float FrameTime = 1.0f / 90.0f;
constexpr auto Worlds = content::enumNames(content::TerrainTheme{});

struct Game {
    engine::PrefStore prefs{std::filesystem::temp_directory_path() / "volantis-world-bench.sqlite3"};
    engine::Engine engine;

    explicit Game(bool headless) {
        app::registerAllTypes();
        app::addEngineSystems(engine, headless);
        engine.setPrefs(&prefs);
        engine::installDataLoaders(engine, app::findDataRoot());
    }
};

// Loaded once per run: each world's meshes are built on its first load only, so one load is the cold one.
// The aircraft and camera around it are loaded first by a scene without a world.
void BM_WorldLoadCold(benchmark::State& state) {
    const std::string world = Worlds[static_cast<std::size_t>(state.range(0))];
    Game game(true);
    game.engine.scenes().load("WeaponRange");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.engine.scenes().load("WorldPreview_" + world);
        game.engine.frame(FrameTime); // the world wakes on its first frame
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    state.SetLabel(world);
}

void BM_WorldWindowed(benchmark::State& state) {
    const std::string world = Worlds[static_cast<std::size_t>(state.range(0))];
    auto window = bench::openHiddenWindow(state);
    if (!window) return;
    Game game(false);
    game.engine.scenes().load("WorldPreview_" + world);
    for (int i = 0; i < 90; ++i) game.engine.frame(FrameTime);
    bench::drawFrames(
        state, game.engine, *window, [&] { game.engine.frame(FrameTime); }, world + ", ");
}

} // namespace

BENCHMARK(BM_WorldLoadCold)->DenseRange(0, 5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldWindowed)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
