// The six stage scenes: how long each takes to load the first time in a fresh engine, headless, through its
// first frame (the base scene, the world built from nothing, the HUD, aircraft and managers). Target: under
// 0.3 s each.
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

void BM_StageLoadCold(benchmark::State& state) {
    const profile::Stage& stage = profile::Stages[static_cast<std::size_t>(state.range(0))];
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine;
    app::registerAllTypes();
    app::addEngineSystems(engine, true);
    engine.setPrefs(&prefs);
    profile::set(prefs, profile::keys::GameMode, 1);
    engine::installDataLoaders(engine, app::findDataRoot());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.scenes().load(std::string(stage.scene));
        engine.frame(0.02f); // the world and the managers wake on the first frame
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    state.SetLabel(std::string(stage.mapName));
}

} // namespace

BENCHMARK(BM_StageLoadCold)->DenseRange(0, 5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
