// How long a fight takes, in game time: the game's own pilot (as --autoplay flies it) clearing the first
// stage in story mode, and its kill rate in the first stage's deathmatch, over seeds 1 to 5. Reported as
// counters of game minutes and seconds a kill; the wall time is beside the point. The pilot flies once with
// the aircraft's own turn (argument 0, as --autoplay flies: no harder than the player may) and once with the
// aircraft following its steering 2.5 times as fast (25), for comparison.
#include "app/Autoplay.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr float Step = 0.02f;
constexpr const char* FirstStage = "rpgpp_lt_scene_1.9";

struct Flight {
    double seconds = 0.0;
    int kills = 0;
    bool completed = false;
};

// One flight of the pilot: story until the stage is completed (or `capSeconds` pass), deathmatch for
// `capSeconds`.
Flight fly(std::uint64_t seed, int mode, float capSeconds, float rotationSpeed) {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    app::registerAllTypes();
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine engine(config);
    app::addEngineSystems(engine, /*headless=*/true);
    engine.setPrefs(&prefs);
    profile::set(prefs, profile::keys::GameMode, mode);
    engine::installDataLoaders(engine, app::findDataRoot());
    engine.scenes().load(FirstStage);
    app::Autoplay pilot(false);
    pilot.PilotRotationSpeed = rotationSpeed;
    const int frames = static_cast<int>(capSeconds / Step);
    for (int i = 0; i < frames && !pilot.finished(); ++i) {
        engine.frame(Step);
        pilot.afterFrame(engine);
    }
    return {pilot.seconds(), pilot.kills(), pilot.completed()};
}

// Story: the longest of the five clears, in game minutes, and how many of the five cleared within the cap.
void StageOneClear(benchmark::State& state) {
    const float rotation = static_cast<float>(state.range(0)); // 0: the aircraft's own
    double longest = 0.0, total = 0.0;
    int cleared = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const Flight f = fly(seed, 1, 15.0f * 60.0f, rotation);
            longest = std::max(longest, f.seconds);
            total += f.seconds;
            if (f.completed) ++cleared;
            state.counters["seed" + std::to_string(seed) + "_minutes"] = f.seconds / 60.0;
        }
    }
    state.counters["longest_minutes"] = longest / 60.0;
    state.counters["mean_minutes"] = total / 5.0 / 60.0;
    state.counters["cleared_of_5"] = cleared;
}
BENCHMARK(StageOneClear)->Arg(25)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

// Deathmatch: game seconds a kill over ten minutes.
void DeathmatchKillRate(benchmark::State& state) {
    const float rotation = static_cast<float>(state.range(0));
    int kills = 0;
    double seconds = 0.0;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const Flight f = fly(seed, 0, 10.0f * 60.0f, rotation);
            kills += f.kills;
            seconds += f.seconds;
            state.counters["seed" + std::to_string(seed) + "_kills"] = f.kills;
        }
    state.counters["seconds_a_kill"] = kills > 0 ? seconds / kills : seconds;
}
BENCHMARK(DeathmatchKillRate)->Arg(25)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
