// One frame of the rewards menu: the RewardsTest scene with the daily calendar open (eight entries and
// their countdown) and with the fortune wheel spinning instead; headless, and drawn at 1280 x 720 by the GL
// backend and the UI renderer (software GL offscreen unless a display is given).
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"

#include "DrawnFrames.h"
#include "rewards/FortuneWheelManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

struct RewardsMenu {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine eng;
    FortuneWheelManager* wheel = nullptr;

    RewardsMenu(bool spinning, bool headless) {
        app::registerAllTypes();
        app::addEngineSystems(eng, headless);
        eng.setPrefs(&prefs);
        auto& http = engine::Services::of(eng).setHttp(std::make_unique<engine::RecordingHttpClient>());
        http.answer("http://time.bench/", 200, R"({"datetime":"2026-03-10T07:00:00+00:00"})");
        prefs.setString("TimeServer", "http://time.bench/");
        prefs.setInt("RedDiamonds", 1000000);
        engine::installDataLoaders(eng, app::findDataRoot());
        eng.scenes().load("RewardsTest");
        for (int i = 0; i < 10; ++i) frame();
        if (spinning) {
            // The wheel on its own: the calendar closed first, as a player would.
            eng.activeScene().find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel")->setActive(false);
            eng.activeScene().findIncludingInactive("/UI/FortuneWheelPanel")->setActive(true);
            wheel = eng.activeScene()
                        .findIncludingInactive("/UI/FortuneWheelPanel/Window/Content/FortuneWheel")
                        ->getComponent<FortuneWheelManager>();
        }
        for (int i = 0; i < 10; ++i) frame();
    }
    void frame() {
        if (wheel && !wheel->_isStarted) wheel->TurnWheel();
        eng.frame(FrameTime);
    }
};

void BM_RewardsMenuHeadless(benchmark::State& state) {
    RewardsMenu menu(state.range(0) != 0, true);
    for (auto _ : state) menu.frame();
}

void BM_RewardsMenuDrawn(benchmark::State& state) {
    auto window = bench::openHiddenWindow(state);
    if (!window) return;
    RewardsMenu menu(state.range(0) != 0, false);
    bench::drawFrames(state, menu.eng, *window, [&] { menu.frame(); });
}

} // namespace

// Argument 0: the calendar open; 1: the calendar closed and the wheel spinning.
BENCHMARK(BM_RewardsMenuHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewardsMenuDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
