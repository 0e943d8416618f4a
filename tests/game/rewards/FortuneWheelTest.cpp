/*
 * Runs the fortune wheel in a small scene and checks what a spin costs, how it turns and what it
 * pays. TurnWheel() takes the price in red diamonds, draws the resting angle and grants the prize
 * at once; frames then turn the wheel until _isStarted falls. wheelPrize() reads the resting angle
 * reduced to one turn, so a test can work out the prize from _finalAngle during the spin and from
 * _startAngle after it. The engine's seed fixes the draw, which lets a test search for a given
 * sector.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/FortuneWheelManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

namespace keys = profile::keys;

class FortuneWheel : public ::testing::Test {
protected:
    // Can be called again with another seed: assigning the new engine destroys the old one, and
    // each raw pointer is set anew. The closing frame lets the wheel set the button and the
    // balance text before a test looks at them.
    void build(std::uint64_t seed = 3) {
        engine::EngineConfig config;
        config.seed = seed;
        engine = std::make_unique<engine::Engine>(config);
        engine->setPrefs(&store);
        engine->scenes().setActive(std::make_unique<engine::Scene>(*engine, "Menu"));
        engine::Scene& s = engine->activeScene();
        engine::SceneObject& b = s.createObject("Spin");
        buttonImage = &b.addComponent<engine::Image>();
        button = &b.addComponent<engine::Button>();
        circle = &s.createObject("Wheel");
        delta = &s.createObject("Delta").addComponent<engine::Text>();
        balance = &s.createObject("Balance").addComponent<engine::Text>();
        wheel = &s.createObject("FortuneWheel").addComponent<FortuneWheelManager>();
        wheel->TurnButton = button;
        wheel->Circle = circle;
        wheel->CoinsDeltaText = delta;
        wheel->CurrentCoinsText = balance;
        engine->frame(0.02f);
    }
    // Spins once and runs the frames until the wheel rests.
    void spin() {
        wheel->TurnWheel();
        // 300 frames of 0.02 s make six seconds, more than the four a spin takes; the limit keeps
        // a wheel that never rests from hanging the run.
        for (int i = 0; i < 300 && wheel->_isStarted; ++i) engine->frame(0.02f);
    }

    // Declared before the engine, which is given its address, so it is destroyed later and can
    // still be read once the engine is gone.
    engine::PrefStore store = engine::PrefStore::inMemory();
    std::unique_ptr<engine::Engine> engine;
    engine::Image* buttonImage = nullptr;
    engine::Button* button = nullptr;
    engine::SceneObject* circle = nullptr;
    engine::Text *delta = nullptr, *balance = nullptr;
    FortuneWheelManager* wheel = nullptr;
};

TEST(WheelPrizes, EachRestingAngleHasItsPrize) {
    struct Row {
        float angle;
        // The amount added to the panel's own counter, not the one credited: angle 0 shows 1000
        // and pays 1500.
        int shown;
        profile::BalanceKey key;
        int paid;
    };
    // The last three rows are off the 30-degree sectors: -30.9 loses its fraction and counts as
    // -30, while -45 and 30 match no sector and get the fallback of 1 red diamond.
    const Row table[] = {
        {0, 1000, keys::Coins, 1500},     {-30, 100, keys::Diamonds, 2},
        {-60, 300, keys::Coins, 1000},    {-90, 700, keys::RedDiamonds, 3},
        {-120, 100, keys::Coins, 750},    {-150, 200, keys::Diamonds, 1},
        {-180, 900, keys::Coins, 500},    {-210, 100, keys::RedDiamonds, 2},
        {-240, 300, keys::Coins, 250},    {-270, 500, keys::Diamonds, 3},
        {-300, 100, keys::Coins, 100},    {-330, 200, keys::RedDiamonds, 1},
        {-45, 300, keys::RedDiamonds, 1}, {-30.9f, 100, keys::Diamonds, 2},
        {30, 300, keys::RedDiamonds, 1},
    };
    for (const Row& r : table) {
        const WheelPrize p = wheelPrize(r.angle);
        EXPECT_EQ(p.shown, r.shown) << r.angle;
        EXPECT_EQ(p.key, r.key) << r.angle;
        EXPECT_EQ(p.paid, r.paid) << r.angle;
    }
}

TEST_F(FortuneWheel, ASpinCostsItsPriceTurnsFourSecondsAndPays) {
    store.setInt(keys::RedDiamonds.name(), 1);
    build();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(balance->text(), "1");
    wheel->TurnWheel();
    // Holds only because this seed lands on coins or diamonds; a red-diamond prize would be
    // granted at the same moment and show in this balance.
    EXPECT_EQ(profile::balance(store, keys::RedDiamonds), 0);
    const float final = wheel->_finalAngle;
    // Five full turns are 1800 degrees, and the drawn sector adds 30 to 360 more.
    EXPECT_LE(final, -1830.0f);
    EXPECT_GE(final, -2160.0f);
    EXPECT_EQ(std::fmod(final, 30.0f), 0.0f);
    engine->frame(0.02f);
    EXPECT_FALSE(button->interactable) << "no second spin while one runs";
    EXPECT_EQ(buttonImage->color.a, 0.5f);
    for (int i = 0; i < 99; ++i) engine->frame(0.02f); // 2 s in: half way by the ease-in-out curve
    // The curve is steepest at its middle, where a small timing difference moves the wheel by many
    // degrees; hence the wide tolerance.
    EXPECT_NEAR(wheel->wheelAngle(), final / 2.0f, 40.0f);
    EXPECT_TRUE(wheel->_isStarted);
    // One frame more than the 100 that remain of the four seconds, as summed float time can fall
    // just short.
    for (int i = 0; i < 101 && wheel->_isStarted; ++i) engine->frame(0.02f);
    EXPECT_FALSE(wheel->_isStarted);
    EXPECT_EQ(wheel->wheelAngle(), final);
    // fmod keeps the sign of its first argument, so -1830 gives -30, which is in the range the
    // prize table uses.
    EXPECT_EQ(wheel->_startAngle, std::fmod(final, 360.0f));
    const WheelPrize prize = wheelPrize(wheel->_startAngle);
    EXPECT_EQ(profile::balance(store, prize.key), prize.paid);
    EXPECT_EQ(wheel->CurrentCoinsAmount, 1000 + prize.shown);
    const std::string paid = std::to_string(prize.paid);
    EXPECT_EQ(delta->text().rfind('+' + paid + ' ', 0), 0u) << delta->text();
}

TEST_F(FortuneWheel, ThePrizeStaysOnThePanelUntilTheNextSpin) {
    store.setInt(keys::RedDiamonds.name(), 5);
    build();
    spin();
    const WheelPrize prize = wheelPrize(wheel->_startAngle);
    const char* name = prize.key == keys::Coins      ? " COINS"
                       : prize.key == keys::Diamonds ? " DIAMONDS"
                                                     : " RED DIAMONDS";
    for (int i = 0; i < 250; ++i) engine->frame(0.02f); // five seconds at rest
    EXPECT_TRUE(delta->object().activeSelf());
    EXPECT_EQ(delta->text(), '+' + std::to_string(prize.paid) + name);
    wheel->TurnWheel();
    EXPECT_FALSE(delta->object().activeSelf()) << "the old prize goes as the wheel starts again";
    for (int i = 0; i < 100; ++i) engine->frame(0.02f);
    EXPECT_FALSE(delta->object().activeSelf()) << "nothing shows while the wheel turns";
    for (int i = 0; i < 300 && wheel->_isStarted; ++i) engine->frame(0.02f);
    EXPECT_TRUE(delta->object().activeSelf());
}

TEST_F(FortuneWheel, TheFullCircleSectorRestsAtZeroAndPaysCoins) {
    store.setInt(keys::RedDiamonds.name(), 10);
    // Find a seed whose first draw is the 360-degree sector.
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        // Earlier tries have already paid and been granted prizes, so both balances are put back
        // for each seed.
        store.setInt(keys::RedDiamonds.name(), 10);
        store.setInt(keys::Coins.name(), 0);
        build(seed);
        wheel->TurnWheel();
        if (wheel->_finalAngle == -2160.0f) break;
    }
    ASSERT_EQ(wheel->_finalAngle, -2160.0f);
    for (int i = 0; i < 300 && wheel->_isStarted; ++i) engine->frame(0.02f);
    // -2160 is six whole turns, which leaves zero.
    EXPECT_EQ(wheel->_startAngle, 0.0f);
    EXPECT_EQ(profile::balance(store, keys::Coins), 1500);
    EXPECT_EQ(wheel->CurrentCoinsAmount, 2000);
}

// The spin is paid and its prize granted together when it starts: quitting while the wheel turns keeps both.
TEST_F(FortuneWheel, AQuitDuringTheSpinKeepsThePaymentAndThePrize) {
    store.setInt(keys::RedDiamonds.name(), 5);
    build();
    const int cost = wheel->TurnCost;
    wheel->TurnWheel();
    // _startAngle still holds where this spin began, so the prize has to be worked out from the
    // target angle.
    const WheelPrize prize = wheelPrize(std::fmod(wheel->_finalAngle, 360.0f));
    for (int i = 0; i < 20; ++i) engine->frame(0.02f);
    ASSERT_TRUE(wheel->_isStarted);
    engine.reset(); // the game quits
    // A red-diamond prize lands in the balance that paid: with a cost of 1 and a prize of 2, 5
    // becomes 6.
    const int redDiamonds = 5 - cost + (prize.key == keys::RedDiamonds ? prize.paid : 0);
    EXPECT_EQ(store.getInt(keys::RedDiamonds.name()), redDiamonds);
    if (prize.key != keys::RedDiamonds) EXPECT_EQ(profile::balance(store, prize.key), prize.paid);
}

TEST_F(FortuneWheel, ASecondSpinStartsWhereTheFirstCameToRest) {
    store.setInt(keys::RedDiamonds.name(), 5);
    build();
    spin();
    const float rest = wheel->_startAngle;
    wheel->TurnWheel();
    engine->frame(0.02f);
    // The ease-in barely moves the wheel in its first frame, so it must still be within a degree
    // of its old rest.
    EXPECT_NEAR(wheel->wheelAngle(), rest, 1.0f);
    for (int i = 0; i < 300 && wheel->_isStarted; ++i) engine->frame(0.02f);
    EXPECT_EQ(wheel->_startAngle, std::fmod(wheel->_finalAngle, 360.0f));
}

TEST_F(FortuneWheel, WithoutRedDiamondsTheButtonIsGreyedButADirectCallStillSpins) {
    build();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(buttonImage->color.a, 0.5f);
    wheel->TurnWheel();
    EXPECT_TRUE(wheel->_isStarted) << "the check reads a missing balance as 100";
    EXPECT_EQ(profile::balance(store, keys::RedDiamonds), -1);
    // A stored 0 is not a missing balance, so this time the check finds too little. Clearing
    // _isStarted leaves the balance as the only reason to refuse.
    store.setInt(keys::RedDiamonds.name(), 0);
    wheel->_isStarted = false;
    wheel->TurnCost = 1;
    store.setInt(keys::RedDiamonds.name(), 0);
    wheel->TurnWheel();
    EXPECT_EQ(profile::balance(store, keys::RedDiamonds), 0) << "too few: nothing happens";
}

TEST_F(FortuneWheel, OverManySeededSpinsEverySectorComesUp) {
    store.setInt(keys::RedDiamonds.name(), 100000);
    build(99);
    std::map<int, int> rests;
    const int spins = 1200;
    for (int i = 0; i < spins; ++i) {
        wheel->TurnWheel();
        ++rests[static_cast<int>(std::fmod(wheel->_finalAngle, 360.0f))];
        wheel->_isStarted = false;
    }
    // The sum below covers only sectors that came up, so a missing one has to fail here first.
    ASSERT_EQ(rests.size(), 12u);
    double chi = 0;
    for (const auto& [angle, n] : rests) {
        EXPECT_EQ(angle % 30, 0);
        // 1200 spins over 12 sectors give 100 expected for each; a count of 110 adds 10 * 10 / 100
        // = 1.
        chi += (n - 100.0) * (n - 100.0) / 100.0;
    }
    EXPECT_LT(chi, 31.3) << "chi-square with 11 degrees of freedom, 0.1 %";
}

} // namespace
