// One hour of game time of the Woodlands stage in deathmatch, flown by the autoplay pilot, headless at 90
// frames a second; the resident memory is sampled once a game minute. Run on its own, it takes about half a
// minute: scripts/bench --benchmark_filter=Soak
#include "app/Autoplay.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

void BM_DeathmatchSoakOneHour(benchmark::State& state) {
    for (auto _ : state) {
        engine::PrefStore prefs = engine::PrefStore::inMemory();
        engine::Engine engine;
        app::registerAllTypes();
        app::addEngineSystems(engine, /*headless=*/true);
        engine.setPrefs(&prefs);
        profile::set(prefs, profile::keys::GameMode, 0);
        engine::installDataLoaders(engine, app::findDataRoot());
        engine.scenes().load("rpgpp_lt_scene_1.9");
        app::Autoplay pilot(false);
        const int perMinute = 90 * 60;
        double first = 0.0, peak = 0.0, last = 0.0;
        std::vector<double> curve; // one sample a game minute
        std::vector<double> heap;  // bytes handed out by malloc and not yet freed, the same minutes
        for (int minute = 0; minute < 60 && !pilot.finished(); ++minute) {
            for (int f = 0; f < perMinute && !pilot.finished(); ++f) {
                engine.frame(FrameTime);
                pilot.afterFrame(engine);
            }
            last = residentMegabytes();
            curve.push_back(last);
            heap.push_back(static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0));
            if (minute == 0) first = last;
            peak = std::max(peak, last);
        }
        state.counters["rss_after_1min_MB"] = first;
        state.counters["rss_peak_MB"] = peak;
        state.counters["rss_after_60min_MB"] = last;
        state.counters["game_minutes"] = engine.time().time() / 60.0;
        // The curve every ten game minutes, so that growth shows where it happens.
        for (std::size_t m = 10; m <= curve.size(); m += 10) {
            state.counters["rss_at_" + std::to_string(m) + "min_MB"] = curve[m - 1];
            state.counters["heap_at_" + std::to_string(m) + "min_MB"] = heap[m - 1];
        }
        state.SetLabel(pilot.summary());
    }
}

} // namespace

BENCHMARK(BM_DeathmatchSoakOneHour)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
