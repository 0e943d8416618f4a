// Cost of one headless frame of the rewards menu: the RewardsTest scene with the daily calendar open (eight
// entries, their countdown), and the same with the fortune wheel spinning over it.
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "rewards/FortuneWheelManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct RewardsMenu {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    std::unique_ptr<engine::Engine> eng;

    RewardsMenu() {
        app::registerAllTypes();
        eng = std::make_unique<engine::Engine>();
        eng->setPrefs(&prefs);
        auto& http = engine::Services::of(*eng).setHttp(std::make_unique<engine::RecordingHttpClient>());
        http.answer("http://time.bench/", 200, R"({"datetime":"2026-03-10T07:00:00+00:00"})");
        prefs.setString("TimeServer", "http://time.bench/");
        prefs.setInt("RedDiamonds", 1000000);
        engine::installDataLoaders(*eng, app::findDataRoot());
        eng->scenes().load("RewardsTest");
        for (int i = 0; i < 10; ++i) eng->frame(1.0f / 60.0f);
    }
};

void BM_RewardsMenuFrame_CalendarOpen(benchmark::State& state) {
    RewardsMenu menu;
    if (!menu.eng->activeScene().find("/UI/DailyRewards/DailyRewardsPanel"))
        state.SkipWithError("calendar closed");
    for (auto _ : state) menu.eng->frame(1.0f / 60.0f);
}
BENCHMARK(BM_RewardsMenuFrame_CalendarOpen);

void BM_RewardsMenuFrame_WheelSpinning(benchmark::State& state) {
    RewardsMenu menu;
    engine::SceneObject* panel = menu.eng->activeScene().findIncludingInactive("/UI/FortuneWheelPanel");
    panel->setActive(true);
    auto* wheel = panel->getComponent<FortuneWheelManager>();
    for (auto _ : state) {
        if (!wheel->_isStarted) wheel->TurnWheel();
        menu.eng->frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RewardsMenuFrame_WheelSpinning);

} // namespace

BENCHMARK_MAIN();
