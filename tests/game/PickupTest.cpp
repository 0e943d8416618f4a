// The pick-up handler and bonus actions of FlightSystem, and the pick-up objects themselves.

#include "aircraft/DiamondCollect.h"
#include "aircraft/HPcollect.h"
#include "aircraft/PowerUp.h"
#include "enemies/EnemyTestSupport.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

namespace {

using enemytest::EnemyFixture;
using engine::Vector3;
using VolantisKit::FlightSystem;
namespace keys = profile::keys;

class PickupTest : public ::testing::Test, public EnemyFixture {
protected:
    // The scene name is a parameter because it decides what a coin is worth: the stage used here
    // gives tier 20, and a scene outside the stages gives 0.
    explicit PickupTest(const std::string& sceneName = "rpgpp_lt_scene_1.9") : EnemyFixture(sceneName) {}

    // The player's aircraft at the origin, standing still, with a collider and the stage manager.
    FlightSystem& player() {
        manager_ = &scene().createObject("GameManager").addComponent<VolantisKit::GameManager>();
        FlightSystem& f = aircraft("Plane1", "Player", {0, 0, 0});
        // At zero speed the aircraft stays at the origin, where touch() puts its pick-ups by
        // default.
        f.Speed = 0.0f;
        f.object().addComponent<engine::SphereCollider>().radius = 2.0f;
        f.Coinz = &scene().createObject("CoinText").addComponent<engine::Text>();
        f.REDdd = &scene().createObject("RedText").addComponent<engine::Text>();
        f.BoostBar = &scene().createObject("BoostBar").addComponent<engine::Image>();
        profile::set(store, keys::Dcoin, 1);
        run();
        return f;
    }
    // A pick-up trigger of that tag placed on the aircraft: the aircraft's handler sees it next step.
    void touch(const std::string& tag, const Vector3& at = {}) {
        engine::SceneObject& o = scene().createObject(tag);
        {
            // The tag, the position and the trigger flag are all set before the batch closes and a
            // frame runs, so no physics step meets a half-built pick-up. A radius of 2 against the
            // aircraft's 2 touches up to 4 units apart.
            engine::Scene::Batch batch(scene());
            o.setTag(tag);
            o.transform().setPosition(at);
            auto& c = o.addComponent<engine::SphereCollider>();
            c.radius = 2.0f;
            c.setTrigger(true);
        }
        run(2);
        // The pick-up is removed by the test, and one more frame lets the removal take effect
        // before the next touch; otherwise it would still overlap the aircraft.
        engine.destroy(o);
        run();
    }
    VolantisKit::GameManager* manager_ = nullptr;
};

// A coin is worth 6 x tier x multiplier: 6 x 20 x 1 = 120, so three give 360. Doubling the
// multiplier makes the fourth worth 240 and the total 600. The dcc key is not a running sum but
// the whole coin count priced at the current multiplier, hence 960.
TEST_F(PickupTest, CoinsCountTheTierTheMultiplierAndTheTalent) {
    FlightSystem& f = player();
    EXPECT_EQ(f.cat, 20);
    for (int i = 1; i <= 3; ++i) touch("Coin");
    EXPECT_EQ(manager_->Coins, 360);
    EXPECT_EQ(profile::balance(store, keys::Coins), 360);
    EXPECT_EQ(profile::get(store, keys::dcc), 360);
    EXPECT_EQ(f.Coinz->text(), "360");
    f.DoubleCoin();
    EXPECT_EQ(profile::get(store, keys::Dcoin), 2);
    touch("Coin");
    EXPECT_EQ(manager_->Coins, 600) << "+240 at the doubled multiplier";
    EXPECT_EQ(profile::get(store, keys::dcc), 960) << "every earlier coin re-counted: 6 x 4 x 20 x 2";
    f.DoubleCoin();
    EXPECT_EQ(profile::get(store, keys::Dcoin), 4);
}

class PickupOutsideStagesTest : public PickupTest {
protected:
    PickupOutsideStagesTest() : PickupTest("WeaponRange") {}
};

TEST_F(PickupOutsideStagesTest, ACoinWorthNothingStillCounts) {
    FlightSystem& f = player();
    EXPECT_EQ(f.cat, 0);
    touch("Coin");
    EXPECT_EQ(f.Coinss, 1);
    EXPECT_EQ(manager_->Coins, 0);
    EXPECT_EQ(profile::balance(store, keys::Coins), 0);
}

TEST_F(PickupTest, HealthIsUncappedButOnlyWhenHurt) {
    FlightSystem& f = player();
    profile::set(store, keys::qHeal, 3);
    struct Case {
        int hp, maxHP, after;
    };
    // The condition is hit points below the maximum, and the gain is not capped: 95 becomes 108
    // although the maximum is 100. At the maximum, above it, and with both at zero nothing
    // changes.
    for (const Case& c : {Case{95, 100, 108}, Case{100, 100, 100}, Case{120, 100, 120}, Case{0, 0, 0}}) {
        f.HP = c.hp;
        f.maxHP = c.maxHP;
        touch("HP");
        EXPECT_EQ(f.HP, c.after);
    }
}

TEST_F(PickupTest, BoostChargeTopsUpToTwelve) {
    FlightSystem& f = player();
    struct Case {
        float before, after;
    };
    // A pick-up adds 4 and stops at 12: 10 + 4 = 14 is cut to 12. The bar shows the charge as a
    // fraction of 12, so 4 fills a third.
    for (const Case& c : {Case{10, 12}, Case{0, 4}, Case{12, 12}}) {
        f.BoostCharge = c.before;
        touch("Boost");
        EXPECT_FLOAT_EQ(f.BoostCharge, c.after);
        EXPECT_FLOAT_EQ(f.BoostBar->fillAmount(), c.after / 12.0f);
    }
}

TEST_F(PickupTest, GemsAndStarsGoStraightToTheProfileAndUnknownTagsDoNothing) {
    FlightSystem& f = player();
    touch("RedDiamond");
    touch("RedDiamond");
    touch("SkinStar");
    touch("Pebble");
    EXPECT_EQ(f.RedD, 2);
    EXPECT_EQ(f.REDdd->text(), "2");
    EXPECT_EQ(profile::balance(store, keys::RedDiamonds), 2);
    EXPECT_EQ(profile::balance(store, keys::Skinstars), 1);
    EXPECT_EQ(profile::balance(store, keys::Coins), 0);
}

TEST_F(PickupTest, BonusActionsApplyCloseTheScreenAndResume) {
    FlightSystem& f = player();
    f.HealthBar = &scene().createObject("Health").addComponent<engine::Slider>();
    engine::SceneObject& screen = scene().createObject("BonusScreen");
    engine::SceneObject& card = scene().createObject("Bonus2");
    f.BonusScreen = &screen;
    f.Bonus2 = &card;
    struct Case {
        const char* what;
        int cat, hp, maxHP;
        void (FlightSystem::*action)();
        int hpAfter, maxAfter;
    };
    // At tier 20 the heal adds 100 and stops at the maximum, so 190 ends at 200; at tier 0 it adds
    // nothing but still closes the screen. At tier 40 the boost adds 80 hit points and 120 to the
    // maximum.
    const Case cases[] = {
        {"heal", 20, 50, 200, &FlightSystem::Heal, 150, 200},
        {"heal is capped", 20, 190, 200, &FlightSystem::Heal, 200, 200},
        {"heal with tier 0", 0, 50, 200, &FlightSystem::Heal, 50, 200},
        {"more hit points", 40, 150, 200, &FlightSystem::HPboost, 230, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each action closes the screen and restarts time, so the screen, the card and the pause
        // are set up again for every case. No frame runs in between: the action has to do its work
        // in the call itself.
        screen.setActive(true);
        card.setActive(true);
        engine.time().setTimeScale(0.0f);
        f.cat = c.cat;
        f.HP = c.hp;
        f.maxHP = c.maxHP;
        f.HealthBar->maxValue = 200.0f;
        (f.*c.action)();
        EXPECT_EQ(f.HP, c.hpAfter);
        EXPECT_EQ(f.maxHP, c.maxAfter);
        if (c.action == &FlightSystem::HPboost) {
            EXPECT_EQ(f.HealthBar->maxValue, 320.0f);
        }
        EXPECT_FALSE(screen.activeSelf());
        EXPECT_FALSE(card.activeSelf());
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
    }
}

TEST_F(PickupTest, PickupsFlyToThePlayerAndVanishWithTheirEffect) {
    player();
    engine::SceneObject& sparkle = engine.templates().create("Sparkle");
    sparkle.setTag("Sparkle");
    engine::SceneObject& coin = engine.templates().create("PickupCoin");
    coin.setTag("Coin");
    coin.addComponent<engine::SphereCollider>().setTrigger(true);
    coin.addComponent<VolantisKit::DiamondCollect>().pickupEffect = &sparkle;
    // The coin starts 300 units ahead; at 500 units a second the flight takes 0.6 s, which the
    // frames run below have to cover.
    engine::SceneObject& made = engine.instantiate(coin, {0, 0, 300}, engine::Quaternion::identity());
    run();
    const float z = made.transform().position().z;
    EXPECT_NEAR(z, 300.0f - 500.0f * enemytest::Frame, 1e-2f) << "500 units a second towards the aircraft";
    run(40);
    EXPECT_EQ(scene().findWithTag("Coin"), nullptr);
    EXPECT_NE(scene().findWithTag("Sparkle"), nullptr);
    // One coin at tier 20 and multiplier 1 is worth 120, so a coin counted twice on contact would
    // show here as 240.
    EXPECT_EQ(profile::balance(store, keys::Coins), 120);
}

TEST_F(PickupTest, WithoutThePlayerAPickupWaitsOutItsLifetime) {
    struct Case {
        const char* what;
        float lifetime;
    };
    for (const Case& c : {Case{"diamond", 25.0f}, Case{"health", 10.0f}, Case{"power-up", 25.0f}}) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& o = scene().createObject("Pickup");
        o.transform().setPosition({5, 6, 7});
        if (c.lifetime == 10.0f)
            o.addComponent<VolantisKit::HPcollect>();
        else if (std::string(c.what) == "diamond")
            o.addComponent<VolantisKit::DiamondCollect>();
        else
            o.addComponent<VolantisKit::PowerUp>();
        // The reference turns false once the object is destroyed, so it can be tested after the
        // lifetime has run out, when o itself must no longer be used.
        const engine::Ref<engine::SceneObject> ref(&o);
        // The run stops five frames before the lifetime ends and the next ten pass it by five,
        // which leaves room for rounding and for the frame of activation.
        run(static_cast<int>(c.lifetime / enemytest::Frame) - 5);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(Vector3::approximatelyEqual(o.transform().position(), {5, 6, 7}));
        run(10);
        EXPECT_FALSE(ref);
    }
}

} // namespace
