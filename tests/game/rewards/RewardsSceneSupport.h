#pragma once

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "platform/time/DateTime.h"
#include "platform/time/ZoneGuard.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/Ember_RewardsManager.h"
#include "rewards/TimeManager.h"

#include <memory>
#include <optional>
#include <string>

// The RewardsTest scene from data/, headless, on a profile that outlives each run (as the game's does),
// with recorded HTTP, notifications and ads and a clock the test sets. The world-time address is
// "http://time.test/".
class RewardsScene {
public:
    static constexpr const char* Address = "http://time.test/";

    explicit RewardsScene(engine::PrefStore& store) : store_(store) {}

    // Loads the scene; when `networkTime` is given the time service answers with it (as JSON) and the
    // frames run until the time is known.
    void start(std::optional<std::string> networkTime, std::uint64_t seed = 7) {
        Quillory::TimeMan::TimeManager::theCurrentTime = engine::DateTime();
        app::registerAllTypes();
        engine.reset();
        engine::EngineConfig config;
        config.seed = seed;
        engine = std::make_unique<engine::Engine>(config);
        engine->setPrefs(&store_);
        auto& services = engine::Services::of(*engine);
        http = &services.setHttp(std::make_unique<engine::RecordingHttpClient>());
        clock = &services.setClock(std::make_unique<engine::ManualClock>());
        notifications = &services.setNotifications(std::make_unique<engine::RecordingNotifications>());
        ads = &services.setAds(std::make_unique<engine::RecordingAdProvider>());
        if (networkTime)
            http->answer(Address, 200, "{\"abbreviation\":\"UTC\",\"datetime\":\"" + *networkTime + "\"}");
        profile::set(store_, profile::keys::TimeServer, Address);
        engine::installDataLoaders(*engine, app::findDataRoot());
        engine->scenes().load("RewardsTest");
        for (int i = 0; i < 5 && networkTime && !manager(); ++i) frame();
    }

    void frame(float dt = 0.02f) { engine->frame(dt); }

    Quillory::Rewards::Ember_RewardsManager* manager() const {
        engine::SceneObject* panel =
            engine->activeScene().findIncludingInactive("/UI/RewardPanels/DailyRewards/DailyRewardsPanel");
        return panel && panel->activeInHierarchy()
                   ? panel->getComponent<Quillory::Rewards::Ember_RewardsManager>()
                   : nullptr;
    }
    engine::SceneObject* find(const std::string& path) const {
        return engine->activeScene().findIncludingInactive(path);
    }
    std::string saved() const { return profile::get(store_, profile::keys::WeeksRewardList); }

    std::unique_ptr<engine::Engine> engine;
    engine::RecordingHttpClient* http = nullptr;
    engine::ManualClock* clock = nullptr;
    engine::RecordingNotifications* notifications = nullptr;
    engine::RecordingAdProvider* ads = nullptr;

private:
    engine::PrefStore& store_;
};
