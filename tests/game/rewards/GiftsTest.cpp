/*
 * Plays the level gifts and the one-time unlock offer on a bare scene and reads the outcome from
 * the profile and from which objects are active. The fixture's build() wires a Gift and a
 * OneTimeOffer to plain objects and runs one frame; the tests then call the handlers directly,
 * without a real button press. Results land in two places, the in-memory PrefStore and the scene,
 * and the tests compare both.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/Gift.h"
#include "rewards/OneTimeOffer.h"
#include "rewards/OpenUIs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace keys = profile::keys;

class Gifts : public ::testing::Test {
protected:
    // Kept apart from construction so that a test can fill the store first: a pending gift or
    // offer shows after the single frame at the end. The objects start hidden, so one found active
    // later was shown by the code under test, and the pointers are all set before that frame runs.
    void build() {
        engine.setPrefs(&store);
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu"));
        engine::Scene& s = engine.activeScene();
        auto hidden = [&](const char* name) {
            engine::SceneObject& o = s.createObject(name);
            o.setActive(false);
            return &o;
        };
        button = hidden("GiftButton");
        panel = hidden("RewardPanel");
        rd = hidden("RD");
        coin = hidden("Coin");
        star = hidden("Star");
        count = &s.createObject("Count").addComponent<engine::Text>();
        title = &s.createObject("Title").addComponent<engine::Text>();
        gift = &s.createObject("Gifts").addComponent<Gift>();
        gift->GiftButton = button;
        gift->RewardPanel = panel;
        gift->RDimage = rd;
        gift->CoinImage = coin;
        gift->HammerImage = star;
        gift->GiftNumbers = count;
        gift->LevelReached = title;
        offerPanel = hidden("Offer");
        claim = hidden("Claim");
        offer = &s.createObject("OneTime").addComponent<OneTimeOffer>();
        offer->oneTime = offerPanel;
        offer->afterreward = claim;
        engine.frame(0.02f);
    }
    // Counts prizes whichever kind was drawn: 1000 coins, 2 red diamonds or 1 of Skinstars add one
    // each. With 1000 coins and 2 red diamonds the sum is 1 + 1 + 0 = 2. This holds only for a
    // profile whose balances started at zero.
    int prizes() const {
        return profile::balance(store, keys::Coins) / 1000 + profile::balance(store, keys::RedDiamonds) / 2 +
               profile::balance(store, keys::Skinstars);
    }

    // The engine is given a pointer to the store, so the store is declared first and outlives it.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;
    engine::SceneObject *button = nullptr, *panel = nullptr, *rd = nullptr, *coin = nullptr, *star = nullptr;
    engine::SceneObject *offerPanel = nullptr, *claim = nullptr;
    engine::Text *count = nullptr, *title = nullptr;
    Gift* gift = nullptr;
    OneTimeOffer* offer = nullptr;
};

TEST_F(Gifts, TheLevelEightGiftOpensBeforeTheLevelFourOne) {
    profile::set(store, keys::Gift, 2);
    build();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(count->text(), "2");
    gift->Open1();
    EXPECT_EQ(prizes(), 0) << "the level-4 gift waits behind the level-8 one";
    gift->Open2();
    EXPECT_EQ(prizes(), 1);
    EXPECT_EQ(profile::get(store, keys::Gift), 1);
    // No frame runs between these calls, so title, count and button must be brought up to date
    // inside Open1 and Open2.
    EXPECT_EQ(title->text(), "Reach Stage 8 Reward");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(count->text(), "1");
    gift->OK();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(rd->activeSelf() || coin->activeSelf() || star->activeSelf());
    gift->Open1();
    EXPECT_EQ(prizes(), 2);
    EXPECT_EQ(profile::get(store, keys::Gift), 0);
    EXPECT_EQ(title->text(), "Reach Stage 4 Reward");
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(count->text(), "0");
}

TEST_F(Gifts, NothingPendingNothingOpens) {
    build();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(count->text(), "0");
    gift->Open1();
    gift->Open2();
    EXPECT_EQ(prizes(), 0);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Gifts, EachPrizeComesUpAboutOneTimeInThree) {
    build();
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        // The wipe leaves no more than the prize just drawn, so the exact balances below tell
        // which it was. The pending gift must be set again after it, or Open1 would have nothing
        // to open.
        store.deleteAll();
        profile::set(store, keys::Gift, 1);
        gift->Open1();
        seen[0] += profile::balance(store, keys::Coins) == 1000;
        seen[1] += profile::balance(store, keys::RedDiamonds) == 2;
        seen[2] += profile::balance(store, keys::Skinstars) == 1;
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 600);
    // An even draw gives 600 / 3 = 200 with a standard deviation of about 11.5, so a margin of 50
    // is over four deviations.
    for (int n : seen) EXPECT_NEAR(n, 200, 50);
}

TEST_F(Gifts, TheStageUnlockRewardIsClaimedOrDeclinedOnce) {
    profile::set(store, keys::onetime, 1);
    // Starting from 10 coins shows that the claim adds to the balance: 10 + 2500 = 2510.
    store.setInt(keys::Coins.name(), 10);
    build();
    EXPECT_TRUE(offerPanel->activeSelf());
    EXPECT_TRUE(claim->activeSelf());
    offer->Claim();
    EXPECT_EQ(profile::balance(store, keys::Coins), 2510);
    EXPECT_EQ(profile::balance(store, keys::Diamonds), 100);
    EXPECT_EQ(profile::balance(store, keys::Skinstars), 5);
    EXPECT_EQ(profile::get(store, keys::onetime), 0);
    EXPECT_FALSE(claim->activeSelf());
    offer->closeOneTime();
    EXPECT_FALSE(offerPanel->activeSelf());
    EXPECT_EQ(profile::get(store, keys::onetime), 0);
}

TEST_F(Gifts, NoOfferWithoutAnUnlockAndDecliningForfeitsIt) {
    build();
    EXPECT_FALSE(offerPanel->activeSelf());
    // The flag is set after the only frame, so the panel is still hidden; closeOneTime clears the
    // flag and pays nothing.
    profile::set(store, keys::onetime, 1);
    offer->closeOneTime();
    EXPECT_EQ(profile::get(store, keys::onetime), 0);
    EXPECT_EQ(profile::balance(store, keys::Coins), 0);
    auto& open = engine.activeScene().createObject("Open").addComponent<OpenUIs>();
    // The offer panel serves as the target because it is hidden up to here, so its being active
    // proves the call.
    open.rewardsUi = offerPanel;
    open.OpenRewardsUI();
    EXPECT_TRUE(offerPanel->activeSelf());
}

} // namespace
