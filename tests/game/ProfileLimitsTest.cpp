// Balances, prices and counters at the ends of the integer range: every sum and product the shops, rewards,
// kills and pick-ups make stops at the limit instead of wrapping into a negative amount.

#include "aircraft/FlightSystem.h"
#include "enemies/EnemyTestSupport.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/SkillsetSelect.h"
#include "progression/Talents.h"
#include "progression/Upgrades.h"
#include "rewards/FortuneWheelManager.h"
#include "stage/GameManager.h"
#include "stage/LevelProgress.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace keys = profile::keys;
using VolantisKit::FlightSystem;

constexpr int Max = INT32_MAX;

TEST(SaturatingSums, HoldAtTheEndsOfTheRange) {
    struct Case {
        // `plus` and `times` are the expected sum and product of a and b, already held at the
        // limits.
        int a, b, plus, times;
    };
    // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so testing the sign of the result would
    // miss it. INT32_MIN x -1 is one more than Max. 46341 x 46340 = 2147441940 still fits and must
    // come back exact.
    for (const Case c : {Case{Max, 1, Max, Max}, Case{Max - 5, 5, Max, Max},
                         Case{INT32_MIN, -1, INT32_MIN, Max}, Case{Max, -1, Max - 1, -Max},
                         Case{INT32_MIN, 2, INT32_MIN + 2, INT32_MIN}, Case{65536, 65536, 131072, Max},
                         Case{-65536, 65536, 0, INT32_MIN}, Case{46341, 46340, 92681, 2147441940}}) {
        EXPECT_EQ(profile::plus(c.a, c.b), c.plus) << c.a << " + " << c.b;
        EXPECT_EQ(profile::times(c.a, c.b), c.times) << c.a << " x " << c.b;
    }
}

// A stage with the game's types and an in-memory profile, one for each case.
class Limits : public enemytest::EnemyFixture {
public:
    // The player's aircraft, standing still, with the stage manager beside it.
    FlightSystem& player() {
        manager = &scene().createObject("GameManager").addComponent<VolantisKit::GameManager>();
        FlightSystem& f = aircraft("Plane1", "Player", {0, 0, 0});
        // Standing still, the aircraft stays where it was placed, so coins made later still meet
        // it.
        f.Speed = 0.0f;
        f.object().addComponent<engine::SphereCollider>().radius = 2.0f;
        f.Coinz = &scene().createObject("CoinText").addComponent<engine::Text>();
        run();
        return f;
    }
    void touchCoin() {
        engine::SceneObject& o = scene().createObject("Coin");
        {
            // The batch ends before the next frames run, so the first of them already sees the
            // coin with its tag, radius and trigger flag.
            engine::Scene::Batch batch(scene());
            o.setTag("Coin");
            auto& c = o.addComponent<engine::SphereCollider>();
            c.radius = 2.0f;
            c.setTrigger(true);
        }
        run(2);
        // Removed so that the next call is met by its own coin alone.
        engine.destroy(o);
        run();
    }
    template <class T>
    T& shop(const char* name) {
        T& t = scene().createObject(name).addComponent<T>();
        run();
        return t;
    }
    // Null until player() has run, so a case that reads it must call player() first.
    VolantisKit::GameManager* manager = nullptr;
};

// Each case sets the profile near a limit, does what the game does, and names what the profile then holds.
TEST(ProfileLimits, NoSumOrProductWraps) {
    struct Case {
        const char* name;
        // 64-bit, so that a case can store values that no int holds.
        std::vector<std::pair<const char*, std::int64_t>> before;
        std::function<void(Limits&)> act;
        // The values expected in the store after `act`; keys left out are not checked.
        std::vector<std::pair<const char*, int>> after;
    };
    // The starting values sit just where the next step passes the limit. Max / 2 + 1 is
    // 1073741824, which doubles to 2147483648, one above Max. The skill price of 2^30 + 1 is paid
    // in full, and only the doubled price is held at Max.
    const std::vector<Case> cases = {
        {"a coin at the largest multiplier: reward x multiplier, and the flight's coins x coins x multiplier",
         {{"Dcoin", Max}, {"Coins", Max - 100}},
         [](Limits& t) {
             t.player();
             // The second coin lands on totals that the first has already driven to the limit, so
             // adding to a full balance is covered too.
             t.touchCoin();
             t.touchCoin();
             EXPECT_EQ(t.manager->Coins, Max);
         },
         {{"Coins", Max}, {"dcc", Max}, {"Dcoin", Max}}},
        {"doubling the largest multiplier",
         {{"Dcoin", Max / 2 + 1}},
         [](Limits& t) { t.player().DoubleCoin(); },
         {{"Dcoin", Max}}},
        {"a kill worth more than the score has room for, on a profile with every kill counted",
         {{"kills", Max}, {"XPkill", Max}, {"highscore", Max - 1}},
         [](Limits& t) {
             t.player();
             // Room for 10 more points: the first kill worth 1000 runs into the limit and the
             // second starts from it.
             t.manager->Score = Max - 10;
             t.manager->AddScore(1000);
             t.manager->AddScore(1000);
             EXPECT_EQ(t.manager->Score, Max);
             t.manager->AddCoin(Max);
             t.manager->AddCoin(Max);
             EXPECT_EQ(t.manager->Coins, Max);
         },
         {{"kills", Max}, {"XPkill", Max}, {"highscore", Max}}},
        {"an upgrade whose raised price passes the limit",
         {{"Coins", Max}, {"PriceCoin", Max - 10}},
         [](Limits& t) { t.shop<Upgrades>("Upgrades").raiseHPcoin(); },
         {{"Coins", 10}, {"PriceCoin", Max}, {"HP", 15}, {"LevelArmor", 1}}},
        {"a price that reads negative buys nothing",
         {{"Coins", 100}, {"PriceCoin", -500}},
         [](Limits& t) { t.shop<Upgrades>("Upgrades").raiseHPcoin(); },
         {{"Coins", 100}, {"PriceCoin", -500}, {"HP", 0}, {"LevelArmor", 0}}},
        {"a skill tier whose doubled price passes the limit",
         {{"Coins", Max}, {"PriceCoinR", (1 << 30) + 1}},
         [](Limits& t) { t.shop<SkillsetSelect>("Skills").CoinraiseSkillR(); },
         {{"Coins", Max - (1 << 30) - 1}, {"PriceCoinR", Max}, {"Regular", 1}}},
        {"a talent draw whose raised price passes the limit",
         {{"Coins", Max}, {"TPC", Max - 1}},
         [](Limits& t) { t.shop<Talents>("Talents").BuyCoins(); },
         {{"Coins", 1}, {"TPC", Max}}},
        {"a wheel prize on full balances",
         {{"RedDiamonds", Max}, {"Coins", Max}, {"Diamonds", Max}},
         [](Limits& t) {
             auto& wheel = t.shop<FortuneWheelManager>("Wheel");
             wheel.CurrentCoinsAmount = Max;
             wheel.TurnWheel();
             wheel.RewardCoins(Max);
             EXPECT_EQ(wheel.CurrentCoinsAmount, Max);
             // What the wheel awards depends on the draw, so red diamonds get a lower bound here
             // instead of an exact value in the list below.
             EXPECT_GE(profile::balance(t.store, keys::RedDiamonds), Max - 1) << "paid 1, perhaps won some";
         },
         {{"Coins", Max}, {"Diamonds", Max}}},
        {"the level bar at the highest level with every kill counted: kills x kills a level",
         {{"currentlevel", Max}, {"XPkill", Max}},
         [](Limits& t) {
             engine::SceneObject& o = t.scene().createObject("LevelPanel");
             auto& bar = o.addComponent<LevelProgress>();
             // Set before the first frame, so the component has its slider when it starts to run.
             bar.Bar = &t.scene().createObject("Bar", &o).addComponent<engine::Slider>();
             t.run(100);
             // The kills needed are held at Max, so Max kills pay for them exactly and leave 0,
             // while the level has no room to rise.
             EXPECT_EQ(t.store.getFloat("barsave"), 0.0f) << "a full bar, not a wrapped negative one";
         },
         {{"currentlevel", Max}, {"XPkill", 0}}},
        {"balances stored beyond 32 bits read back at the limit and move from there",
         {{"Coins", INT64_MAX}, {"Diamonds", INT64_MIN}, {"Skinstars", std::int64_t{Max} + 7}},
         [](Limits& t) {
             // Reads are clamped to the int range: INT64_MAX counts as Max, and taking 1 away
             // stores Max - 1.
             EXPECT_EQ(profile::balance(t.store, keys::Coins), Max);
             profile::addBalance(t.store, keys::Coins, -1);
             // INT64_MIN reads as INT32_MIN, which cannot pay 1. Taking 1 more away by addBalance
             // stays at INT32_MIN.
             EXPECT_FALSE(profile::trySpend(t.store, keys::Diamonds, 1));
             profile::addBalance(t.store, keys::Diamonds, -1);
             // The stored Max + 7 counts as Max, so spending Max leaves 0 and not the 7 beyond the
             // limit.
             EXPECT_TRUE(profile::trySpend(t.store, keys::Skinstars, Max));
         },
         {{"Coins", Max - 1}, {"Diamonds", INT32_MIN}, {"Skinstars", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no balance or scene object carries over to the next.
        Limits t;
        // Written before `act` creates the components, so they find these values from their first
        // frame.
        for (const auto& [key, v] : c.before) t.store.setInt64(key, v);
        c.act(t);
        // Read as 64 bits, so a stored value beyond the int range shows up as it is instead of
        // being clamped to the expected limit.
        for (const auto& [key, v] : c.after) EXPECT_EQ(t.store.getInt64(key), v) << key;
    }
}

} // namespace
