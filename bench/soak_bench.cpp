// Game hours of the Woodlands stage in deathmatch, flown by the autoplay pilot, headless at 90 frames a
// second. Reports the kills of every game hour (a deathmatch that stalls shows as an hour without kills), the
// enemies alive at each hour's end and how far the farthest was from the middle of the map, and the resident
// memory and heap sampled once a game minute. One hour on seed 5489 by default (about half a minute):
//   scripts/bench --benchmark_filter=Soak
// Longer runs and other seeds: VOLANTIS_SOAK_HOURS=8 VOLANTIS_SOAK_SEED=5 build/release-bench/soak_bench
#include "app/Autoplay.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float FrameTime = 1.0f / 90.0f;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::uint64_t fromEnv(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

void BM_DeathmatchSoak(benchmark::State& state) {
    const int hours = static_cast<int>(std::max<std::uint64_t>(1, fromEnv("VOLANTIS_SOAK_HOURS", 1)));
    const std::uint64_t seed = fromEnv("VOLANTIS_SOAK_SEED", engine::EngineConfig{}.seed);
    for (auto _ : state) {
        engine::PrefStore prefs = engine::PrefStore::inMemory();
        engine::EngineConfig config;
        config.seed = seed;
        engine::Engine engine(config);
        app::registerAllTypes();
        app::addEngineSystems(engine, /*headless=*/true);
        engine.setPrefs(&prefs);
        profile::set(prefs, profile::keys::GameMode, 0);
        engine::installDataLoaders(engine, app::findDataRoot());
        engine.scenes().load("rpgpp_lt_scene_1.9");
        app::Autoplay pilot(false);
        const int perMinute = 90 * 60;
        std::vector<double> curve; // one sample a game minute
        std::vector<double> heap;  // bytes handed out by malloc and not yet freed, the same minutes
        std::vector<double> arena; // bytes malloc holds from the system (its heap and its own mappings)
        std::vector<int> killsAt;  // kills so far at each hour's end
        for (int minute = 0; minute < 60 * hours && !pilot.finished(); ++minute) {
            for (int f = 0; f < perMinute && !pilot.finished(); ++f) {
                engine.frame(FrameTime);
                pilot.afterFrame(engine);
            }
            curve.push_back(residentMegabytes());
            const struct mallinfo2 info = mallinfo2();
            heap.push_back(static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0));
            arena.push_back(static_cast<double>(info.arena + info.hblkhd) / (1024.0 * 1024.0));
            if ((minute + 1) % 60 == 0) {
                const int hour = (minute + 1) / 60;
                killsAt.push_back(pilot.kills());
                const int before = killsAt.size() > 1 ? killsAt[killsAt.size() - 2] : 0;
                const std::string h = "h" + std::to_string(hour) + "_";
                state.counters[h + "kills"] = pilot.kills() - before;
                double farthest = 0.0;
                int alive = 0;
                for (engine::SceneObject* e : engine.scenes().active().findAllWithTag("Enemy")) {
                    ++alive;
                    farthest = std::max(farthest, static_cast<double>(e->transform().position().length()));
                }
                state.counters[h + "enemies"] = alive;
                state.counters[h + "farthest_enemy_from_origin_m"] = farthest;
            }
        }
        state.counters["game_minutes"] = engine.time().time() / 60.0;
        if (!curve.empty()) {
            state.counters["rss_after_1min_MB"] = curve.front();
            state.counters["rss_peak_MB"] = *std::max_element(curve.begin(), curve.end());
            state.counters["rss_last_MB"] = curve.back();
        }
        // The curve every ten game minutes (every hour in a long run), so that growth shows where it happens.
        const std::size_t step = hours > 1 ? 60 : 10;
        for (std::size_t m = step; m <= curve.size(); m += step) {
            state.counters["rss_at_" + std::to_string(m) + "min_MB"] = curve[m - 1];
            state.counters["heap_at_" + std::to_string(m) + "min_MB"] = heap[m - 1];
            state.counters["malloc_held_at_" + std::to_string(m) + "min_MB"] = arena[m - 1];
        }
        // What of the resident memory is free memory malloc kept: handed back, the rest is what the game holds.
        malloc_trim(0);
        state.counters["rss_after_trim_MB"] = residentMegabytes();
        state.SetLabel(pilot.summary());
    }
}

} // namespace

BENCHMARK(BM_DeathmatchSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
