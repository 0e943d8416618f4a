/*
 * Shows ad cards through the engine's services and checks what a listener hears about them. The
 * fixture sets an active scene, hands the provider to the services, registers the listener and
 * makes a card last 3 seconds; frames() then moves time on in steps of 0.1 s. The tests compare
 * the collected reports with the card object in the scene and the engine's time scale.
 */
#include "platform/services/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the reports in the order they arrive, so a test can tell a missing report from a doubled
// one.
struct Heard : engine::AdListener {
    std::vector<std::string> ready, errors, started;
    std::vector<std::pair<std::string, engine::ShowResult>> finished;
    void onAdsReady(const std::string& id) override { ready.push_back(id); }
    void onAdsDidError(const std::string& m) override { errors.push_back(m); }
    void onAdsDidStart(const std::string& id) override { started.push_back(id); }
    void onAdsDidFinish(const std::string& id, engine::ShowResult r) override {
        finished.emplace_back(id, r);
    }
};

class BuiltInAds : public ::testing::Test {
protected:
    BuiltInAds() {
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu"));
        ads = &engine::Services::of(engine).setAds(std::make_unique<engine::BuiltInAdProvider>());
        ads->addListener(&heard);
        ads->setSeconds(3.0f);
    }
    // heard is declared after engine and so destroyed before it; taking it off here keeps the
    // provider from holding a pointer to a dead listener.
    ~BuiltInAds() override { ads->removeListener(&heard); }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }

    engine::Engine engine;
    engine::BuiltInAdProvider* ads = nullptr;
    Heard heard;
};

TEST_F(BuiltInAds, InitialisingReportsEveryPlacementReadyOnce) {
    ads->initialize("5017335", true);
    ads->initialize("5017335", true);
    EXPECT_EQ(heard.ready, (std::vector<std::string>{"video", "rewardedVideo", "rewardedVideo2"}));
}

TEST_F(BuiltInAds, ACardWatchedToItsEndFinishes) {
    ads->show("rewardedVideo");
    // The start is reported within show(), before a frame has run.
    EXPECT_EQ(heard.started, std::vector<std::string>{"rewardedVideo"});
    frames(1);
    engine::SceneObject* card = ads->card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->findChild("Card/Skip"));
    engine::SceneObject* countdown = card->findChild("Card/Countdown");
    ASSERT_NE(countdown, nullptr);
    // That makes 12 frames, at most 1.2 s, so at least 1.8 s are left and the text reads 2.
    frames(11);
    EXPECT_EQ(countdown->getComponent<engine::Text>()->text(), "Reward in 2");
    EXPECT_TRUE(heard.finished.empty());
    // 36 frames are 3.6 s, past the 3 s of the card, and the finish is still reported just once.
    frames(24);
    ASSERT_EQ(heard.finished.size(), 1u);
    EXPECT_EQ(heard.finished[0].first, "rewardedVideo");
    EXPECT_EQ(heard.finished[0].second, engine::ShowResult::Finished);
    EXPECT_FALSE(ads->showing());
    frames(1);
    EXPECT_EQ(engine.activeScene().find("AdCard"), nullptr);
}

TEST_F(BuiltInAds, TheSkipButtonSkips) {
    // 0.5 differs from both the paused 0 and the usual 1, so the last check can tell restoring
    // from resetting.
    engine.time().setTimeScale(0.5f);
    ads->show("video");
    frames(2);
    EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the game waits under the card";
    ASSERT_NE(ads->card(), nullptr);
    auto* skip = ads->card()->findChild("Card/Skip")->getComponent<engine::Button>();
    skip->click();
    frames(1);
    ASSERT_EQ(heard.finished.size(), 1u);
    EXPECT_EQ(heard.finished[0].second, engine::ShowResult::Skipped);
    EXPECT_EQ(engine.time().timeScale(), 0.5f) << "the time scale it had comes back";
}

TEST_F(BuiltInAds, LeavingTheSceneUnderTheCardSkipsIt) {
    ads->show("rewardedVideo2");
    frames(2);
    // Replacing the scene in mid-show still has to produce a finish report, so a game waiting for
    // the result is not left hanging.
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Other"));
    frames(2);
    ASSERT_EQ(heard.finished.size(), 1u);
    EXPECT_EQ(heard.finished[0].second, engine::ShowResult::Skipped);
}

TEST_F(BuiltInAds, OffUnknownOrBusyShowsEndAtOnce) {
    ads->show("bonus");
    ASSERT_EQ(heard.finished.size(), 1u);
    EXPECT_EQ(heard.finished[0].second, engine::ShowResult::Failed);
    EXPECT_EQ(heard.errors.size(), 1u);

    ads->show("video");
    // The first card is still open, so this request fails at once and its report names the second
    // placement.
    ads->show("rewardedVideo");
    ASSERT_EQ(heard.finished.size(), 2u);
    EXPECT_EQ(heard.finished[1], std::make_pair(std::string("rewardedVideo"), engine::ShowResult::Failed));
    ads->skip();
    frames(3);

    // Switched off, a show ends as Skipped, not Failed, and puts no card in the scene.
    ads->setEnabled(false);
    heard.finished.clear();
    ads->show("rewardedVideo");
    ASSERT_EQ(heard.finished.size(), 1u);
    EXPECT_EQ(heard.finished[0].second, engine::ShowResult::Skipped);
    frames(2);
    EXPECT_EQ(engine.activeScene().find("AdCard"), nullptr);
}

} // namespace
