/*
 * Checks what the ad service does to the game when an ad is asked for and when it ends. Most cases
 * use a recording provider in place of real ads: the service asks it to show a placement, and the
 * test calls finish() to play the ending, then looks at balances, flags and the time scale. What a
 * finished rewarded ad grants depends on the scene: the flight's coins once more in a stage, a red
 * diamond in the menu. The last case runs the built-in ad cards instead.
 */
#include "ads/AdService.h"
#include "ads/AdPromos.h"
#include "ads/CloseCoin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace keys = profile::keys;
using engine::ShowResult;

class Ads : public ::testing::Test {
protected:
    // Puts the service, the button and the manager into a scene of the given name. The name
    // matters, because rewards differ between the menu and a stage. Values that the start should
    // see must be stored before this call.
    void build(const std::string& sceneName) {
        engine.setPrefs(&store);
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, sceneName));
        // Services takes over the provider; the fixture keeps only a plain pointer to it for
        // inspection.
        provider = &engine::Services::of(engine).setAds(std::make_unique<engine::RecordingAdProvider>());
        engine::SceneObject& o = engine.activeScene().createObject("AdService");
        service = &o.addComponent<AdService>();
        service->testMode = true;
        button = &engine.activeScene().createObject("DoubleCoins");
        o.addComponent<CloseCoin>().Coins = button;
        // The stage's manager, whose doubleCoins() credits the flight's coins ("dcc") once more.
        engine.activeScene().createObject("GameManager").addComponent<VolantisKit::GameManager>();
        // One frame lets the components start. The flight's coins are set after it, since the
        // start would wipe them.
        engine.frame(0.02f);
        profile::set(store, keys::dcc, 120); // coins of this flight so far (the stage start cleared them)
    }

    // Declared before the engine so that it is destroyed after it: the engine holds a pointer to
    // this store.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;
    engine::RecordingAdProvider* provider = nullptr;
    AdService* service = nullptr;
    engine::SceneObject* button = nullptr;
    // The flight's coins credited again so far.
    int doubled() const { return profile::balance(store, keys::Coins) / 120; }
};

TEST_F(Ads, StartingRegistersInitialisesAndClearsTheDoubleCoinFlag) {
    // Set before the start, so that reading 0 afterwards proves the start cleared it.
    profile::set(store, keys::DoubleC, 1);
    build("rpgpp_lt_scene_1.9");
    EXPECT_EQ(provider->initialized, 1);
    EXPECT_EQ(provider->gameId, "5017335");
    EXPECT_TRUE(provider->testMode);
    EXPECT_EQ(profile::get(store, keys::DoubleC), 0);
    service->DisplayRewarded();
    service->DisplayRewardedx2c();
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"rewardedVideo", "rewardedVideo2"}));
}

TEST_F(Ads, InAStageTheFlightsCoinsAreDoubledOncePerRun) {
    build("rpgpp_lt_scene_1.9");
    EXPECT_TRUE(button->activeSelf());
    provider->finish("rewardedVideo", ShowResult::Finished);
    // The second ending must add nothing: the balance stays at 120, where a second credit would
    // make it 240.
    provider->finish("rewardedVideo", ShowResult::Finished);
    EXPECT_EQ(doubled(), 1);
    EXPECT_EQ(profile::get(store, keys::DoubleC), 1);
    EXPECT_EQ(profile::balance(store, keys::RedDiamonds), 0);
    engine.frame(0.02f);
    EXPECT_FALSE(button->activeSelf()) << "the double-coin button goes once used";
}

TEST_F(Ads, InTheMenuEachFinishedRewardedAdGivesARedDiamond) {
    build("Menu");
    provider->finish("rewardedVideo", ShowResult::Finished);
    provider->finish("rewardedVideo", ShowResult::Finished);
    EXPECT_EQ(profile::balance(store, keys::RedDiamonds), 2);
    EXPECT_EQ(profile::get(store, keys::DoubleC), 0);
    EXPECT_EQ(doubled(), 0);
}

TEST_F(Ads, EveryEndingResumesTheGameAndOnlyAFinishedRewardedAdGrants) {
    build("Menu");
    struct Case {
        const char* placement;
        ShowResult result;
        int redDiamonds;
        float timeScale;
    };
    const Case cases[] = {
        {"rewardedVideo", ShowResult::Skipped, 0, 1.0f},
        {"rewardedVideo", ShowResult::Failed, 0, 1.0f},
        {"rewardedVideo2", ShowResult::Finished, 0, 1.0f},
        {"video", ShowResult::Finished, 0, 1.0f},
        {"rewardedVideo", static_cast<ShowResult>(7), 0, 0.0f},
        {"rewardedVideo", ShowResult::Finished, 1, 1.0f},
    };
    for (const Case& c : cases) {
        // Reset for each row, so that the expected red diamonds are those of this ending alone.
        store.setInt(keys::RedDiamonds.name(), 0);
        // A time scale of 0 stands for the game paused behind the ad; reading 1 afterwards shows
        // that the ending resumed it. The row with result 7, a value no other row uses, grants
        // nothing and leaves the game paused.
        engine.time().setTimeScale(0.0f);
        provider->finish(c.placement, c.result);
        EXPECT_EQ(profile::balance(store, keys::RedDiamonds), c.redDiamonds)
            << c.placement << static_cast<int>(c.result);
        EXPECT_EQ(engine.time().timeScale(), c.timeScale) << c.placement << static_cast<int>(c.result);
    }
}

TEST_F(Ads, AnInterstitialShowsAboutOneCallInSix) {
    build("Menu");
    const int calls = 6000;
    for (int i = 0; i < calls; ++i) service->DisplayInterstitial();
    // Of 6000 calls about 1000 should show. With independent draws the standard deviation is about
    // 29, so a margin of 90 is roughly three of them and a chance failure is rare.
    EXPECT_NEAR(static_cast<double>(provider->shown.size()), calls / 6.0, 90.0);
    for (const auto& p : provider->shown) EXPECT_EQ(p, "video");
}

TEST_F(Ads, TheBuiltInCardsHonourTheAdsOffSetting) {
    profile::set(store, keys::NoAds, 1);
    // Set up by hand because build() would install the recording provider, and this case needs the
    // built-in cards.
    engine.setPrefs(&store);
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu"));
    configureBuiltInAds(engine);
    engine.activeScene().createObject("AdService").addComponent<AdService>();
    engine.frame(0.02f);
    engine.time().setTimeScale(0.0f);
    engine.activeScene().find("AdService")->getComponent<AdService>()->DisplayRewarded();
    EXPECT_EQ(profile::balance(store, keys::RedDiamonds), 0) << "skipped at once: nothing granted";
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    // A frame passes before the search, so a card that appears only with the next frame would
    // still be found.
    engine.frame(0.02f);
    EXPECT_EQ(engine.activeScene().find("AdCard"), nullptr);
    // Neither the service nor the provider is set up again, so the setting has to be read when an
    // ad is requested.
    profile::set(store, keys::NoAds, 0);
    engine.activeScene().find("AdService")->getComponent<AdService>()->DisplayRewarded();
    engine.frame(0.02f);
    EXPECT_NE(engine.activeScene().find("AdCard"), nullptr) << "turned back on, the next ad shows its card";
}

} // namespace
