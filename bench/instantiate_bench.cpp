// What a template costs to use: instantiating the player's aircraft ("Plane1", its four weapons and their
// children) into the running Sandbox scene (its components wake as in the game), and loading the Sandbox
// scene from its file. Both run through the type
// registry and the reflected fields of every component.
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Setup {
    engine::PrefStore prefs{std::filesystem::temp_directory_path() / "volantis-instantiate-bench.sqlite3"};
    engine::Engine engine;

    Setup() {
        app::registerAllTypes();
        engine.setPrefs(&prefs);
        engine::installDataLoaders(engine, app::findDataRoot());
    }
};

void BM_InstantiatePlane1(benchmark::State& state) {
    Setup s;
    s.engine.scenes().load("Sandbox"); // a running game scene: its weapon system and pool are there
    const engine::SceneObject* plane = s.engine.templates().find("Plane1");
    if (!plane) {
        state.SkipWithError("no Plane1 template");
        return;
    }
    int made = 0;
    for (auto _ : state) {
        engine::SceneObject& clone = s.engine.instantiate(*plane);
        benchmark::DoNotOptimize(&clone);
        s.engine.destroy(clone);
        // Destruction takes effect at the frame's end; clear now and then so the scene stays small.
        if (++made % 64 == 0) {
            state.PauseTiming();
            s.engine.frame(0.0f);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LoadSandbox(benchmark::State& state) {
    Setup s;
    const auto file = app::findDataRoot() / "scenes" / "Sandbox.json";
    s.engine.scenes().load("Sandbox"); // templates loaded once, as in the game
    for (auto _ : state) {
        auto scene = engine::loadSceneFile(s.engine, file, "Sandbox");
        benchmark::DoNotOptimize(scene.get());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_InstantiatePlane1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSandbox)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
