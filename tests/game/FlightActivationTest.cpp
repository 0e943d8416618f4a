// Activation, settings, boost and the bindable operations of the flight model.

#include "FlightTestSupport.h"

#include "aircraft/AircraftMessages.h"
#include "platform/core/Messages.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace flighttest;
using VolantisKit::FlightSystem;

// Six stored integers are added to the HP the scene gave the aircraft. Powers of two in the second
// case make a missed or doubled key visible: 100 + 1 + 2 + 4 + 8 + 16 + 32 = 163. An enemy tag or
// an enemy name is enough on its own to get none.
TEST(FlightActivation, PlayerHitPointsAddEveryArmourBonus) {
    struct Case {
        const char* label;
        const char* name;
        const char* tag;
        std::map<std::string, int> profile;
        int sceneHP;
        int hp;
        int maxHP;
    };
    const std::map<std::string, int> allSix = {{"HP", 1},  {"Larmor", 2},  {"armor11", 4},
                                               {"kHP", 8}, {"qArmor", 16}, {"RelicsArmor", 32}};
    const Case cases[] = {
        {"shop and aircraft bonus", "Plane1", "Player", {{"HP", 20}, {"kHP", 100}}, 100, 220, 220},
        {"all six bonuses", "Plane1", "Player", allSix, 100, 163, 163},
        {"fresh profile", "Plane1", "Player", {}, 80, 80, 80},
        {"enemy tag", "Plane1", "Enemy", allSix, 100, 100, 0},
        {"enemy name", "Enemy1", "Player", allSix, 100, 100, 0},
        {"unrelated keys", "Plane1", "Player", {{"kBoost", 30}, {"Lattack", 5}}, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FlightFixture f;
        // The profile must be stored before f.run(), because the aircraft activates there and
        // reads it.
        for (const auto& [key, value] : c.profile) f.store.setInt(key, value);
        engine::Slider& bar = f.scene().createObject("HealthBar").addComponent<engine::Slider>();
        FlightSystem& plane = f.aircraft({.name = c.name, .tag = c.tag});
        plane.HP = c.sceneHP;
        plane.HealthBar = &bar;
        f.run();
        EXPECT_EQ(plane.HP, c.hp);
        EXPECT_EQ(plane.maxHP, c.maxHP);
        // The bar follows HP and not maxHP, so an enemy's bar stands at 100 although its maxHP
        // stays 0.
        EXPECT_FLOAT_EQ(bar.maxValue, static_cast<float>(c.hp));
        EXPECT_FLOAT_EQ(bar.value(), static_cast<float>(c.hp));
    }
}

TEST(FlightActivation, RewardTierComesFromTheStageScene) {
    struct Case {
        const char* scene;
        int cat;
    };
    // The whole scene name decides, not its beginning: 1.10 gives 60, while 1.1, the start of the
    // same text, changes nothing.
    const Case cases[] = {
        {"rpgpp_lt_scene_1.9", 20},
        {"rpgpp_lt_scene_1.8", 30},
        {"rpgpp_lt_scene_1.7", 40},
        {"rpgpp_lt_scene_1.5", 50},
        {"rpgpp_lt_scene_1.6", 60},
        {"rpgpp_lt_scene_1.10", 60},
        {"Menu", 7},
        {"rpgpp_lt_scene_1.1", 7}, // not a stage: the scene's own value stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        FlightFixture f(c.scene);
        FlightSystem& plane = f.aircraft();
        // 7 is not one of the tiers, so finding it afterwards proves that activation left the
        // field alone.
        plane.cat = 7;
        f.run();
        EXPECT_EQ(plane.cat, c.cat);
    }
}

TEST(FlightActivation, ControlGainsFollowTheSettingsOnEveryAircraft) {
    struct Case {
        const char* label;
        bool hasSettings;
        float sensitivity;
        int axis;
        float pitch, roll, yaw;
    };
    // Pitch gain is 2 x sensitivity x axis, roll gain 3 x sensitivity and yaw gain the sensitivity
    // itself: 0.85 gives 1.7, 2.55 and 0.85, and axis -1 turns the sign of pitch. Settings that
    // were never stored count as 0 and leave the three gains at 0.
    const Case cases[] = {
        {"normal pitch", true, 0.85f, -1, -1.7f, 2.55f, 0.85f},
        {"inverted pitch", true, 0.85f, 1, 1.7f, 2.55f, 0.85f},
        {"settings never stored", false, 0.0f, 0, 0.0f, 0.0f, 0.0f},
    };
    const AircraftSetup aircraft[] = {{.name = "Plane1", .tag = "Player"},
                                      {.name = "Enemy1", .tag = "Enemy"}};
    for (const Case& c : cases)
        for (const AircraftSetup& a : aircraft) {
            SCOPED_TRACE(testing::Message() << c.label << ", " << a.name);
            FlightFixture f;
            if (c.hasSettings) {
                f.store.setFloat("Sensivity", c.sensitivity);
                f.store.setInt("axis", c.axis);
            }
            FlightSystem& plane = f.aircraft(a);
            f.run();
            EXPECT_NEAR(plane.SpeedPitch, c.pitch, 1e-5f);
            EXPECT_NEAR(plane.SpeedRoll, c.roll, 1e-5f);
            EXPECT_NEAR(plane.SpeedYaw, c.yaw, 1e-5f);
        }
}

TEST_F(FlightTest, SetControlFSRereadsChangedSettings) {
    FlightSystem& plane = aircraft();
    run();
    store.setFloat("Sensivity", 0.5f);
    store.setInt("axis", 1);
    // The gains were taken at activation, in run() above. The message computes them again from the
    // store: 2 x 0.5 x 1 for pitch, 3 x 0.5 for roll and 0.5 for yaw.
    EXPECT_TRUE(engine::sendMessage(plane.object(), msgs::SetControlFS));
    EXPECT_FLOAT_EQ(plane.SpeedPitch, 1.0f);
    EXPECT_FLOAT_EQ(plane.SpeedRoll, 1.5f);
    EXPECT_FLOAT_EQ(plane.SpeedYaw, 0.5f);
}

TEST_F(FlightTest, ActivationStartsAFreshFlight) {
    const engine::Quaternion heading = engine::Quaternion::euler(10.0f, 30.0f, 0.0f);
    FlightSystem& plane = aircraft({.rotation = heading});
    auto& weapons = plane.object().addComponent<OrdnexWeaponSystem::WeaponController>();
    auto& spawn = scene().createObject("SpawnFx").addComponent<engine::ParticleEffect>();
    plane.Spawn = &spawn;
    // Stale values are planted before activation, because fields still at their defaults could not
    // show that they are reset. Speed is the exception: it is kept, and MoveSpeed starts from it,
    // 65 here.
    plane.Speed = 65.0f;
    plane.Boosting = true;
    plane.IsLanding = true;
    plane.Coinss = 4;
    plane.RedD = 3;
    plane.BoostCharge = 2.0f;

    engine.frame(0.0f); // activation only: no physics step, no boost drain

    EXPECT_FALSE(plane.Boosting);
    EXPECT_FALSE(plane.IsLanding);
    EXPECT_EQ(plane.Coinss, 0);
    EXPECT_EQ(plane.RedD, 0);
    EXPECT_FLOAT_EQ(plane.BoostCharge, 12.0f);
    // The aircraft finds the weapon controller on its own object; nothing in the test assigns it.
    EXPECT_EQ(plane.WeaponControl.get(), &weapons);
    EXPECT_TRUE(engine::Quaternion::approximatelyEqual(plane.mainRot, heading));
    EXPECT_FLOAT_EQ(plane.MoveSpeed, 65.0f);
    EXPECT_EQ(spawn.playCount(), 1);
}

TEST_F(FlightTest, ActivationWithoutSceneReferencesRuns) {
    FlightSystem& plane = aircraft();
    // No effect, bar, sound or weapon controller is attached, so activation and the steps have to
    // cope with the empty references.
    run(3);
    EXPECT_EQ(plane.WeaponControl.get(), nullptr);
    EXPECT_EQ(plane.HP, 100);
}

TEST(FlightBoost, BoostSpeedAddsEveryBoostBonus) {
    struct Case {
        const char* label;
        std::map<std::string, int> profile;
        float moveSpeed;
    };
    // A boost sets MoveSpeed to 120 plus five stored bonuses: 1 + 2 + 4 + 8 + 16 = 31 gives 151,
    // and a missing key would change the sum.
    const Case cases[] = {
        {"shop bonus", {{"Boost", 10}}, 130.0f},
        {"no bonus", {}, 120.0f},
        {"all five",
         {{"Boost", 1}, {"Lboost", 2}, {"boost11", 4}, {"kBoost", 8}, {"qBoostSpeed", 16}},
         151.0f},
        {"unrelated keys", {{"HP", 15}, {"kHP", 100}}, 120.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FlightFixture f;
        for (const auto& [key, value] : c.profile) f.store.setInt(key, value);
        FlightSystem& plane = f.aircraft();
        f.run();
        plane.BoostStart();
        EXPECT_FLOAT_EQ(plane.MoveSpeed, c.moveSpeed);
        EXPECT_TRUE(plane.Boosting);
        f.run();
        // The new speed moves the aircraft from the next step on.
        EXPECT_FLOAT_EQ(plane.VelocitySpeed, plane.Speed + c.moveSpeed);
    }
}

// Wires flame, sound, wind and bar to the player's aircraft before the first run(), so the
// references are in place when it activates. The tests then start with a full charge of 12 and the
// boost off.
class BoostTest : public FlightTest {
protected:
    FlightSystem* plane = nullptr;
    engine::SceneObject* flame = nullptr;
    engine::SoundSource* sound = nullptr;
    engine::ParticleEffect* wind = nullptr;
    engine::Image* bar = nullptr;

    void SetUp() override {
        flame = &scene().createObject("Afterburner");
        flame->setActive(false);
        engine::SceneObject& fx = scene().createObject("BoostFx");
        sound = &fx.addComponent<engine::SoundSource>();
        wind = &fx.addComponent<engine::ParticleEffect>();
        // A looping wind does not run out by itself, so when it stops playing, BoostStop has
        // stopped it.
        wind->loop = true;
        bar = &scene().createObject("BoostBar").addComponent<engine::Image>();
        plane = &aircraft();
        plane->Boost = flame;
        plane->boostSound = sound;
        plane->BoostWind = wind;
        plane->BoostBar = bar;
        run();
    }
};

TEST_F(BoostTest, StartShowsTheAfterburnerAndStopHidesIt) {
    plane->BoostStart();
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(wind->isPlaying());
    run(5);
    EXPECT_TRUE(plane->Boosting);

    plane->BoostStop();
    EXPECT_FALSE(plane->Boosting);
    EXPECT_FLOAT_EQ(plane->MoveSpeed, 50.0f);
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(wind->isPlaying());
}

TEST_F(BoostTest, EmptyChargeIgnoresBoostStart) {
    // Emptied after the run() in SetUp, because activation fills the charge to 12 and would
    // overwrite an earlier zero.
    plane->BoostCharge = 0.0f;
    plane->BoostStart();
    EXPECT_FALSE(plane->Boosting);
    EXPECT_FLOAT_EQ(plane->MoveSpeed, plane->Speed);
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(BoostTest, ChargeDrainsOneSecondPerSecondAndTheBoostEndsByItself) {
    plane->BoostStart();
    // A frame is 0.02 seconds, so 150 frames drain 3 of the 12 and the bar shows 9 / 12 = 0.75.
    run(150); // three seconds
    EXPECT_NEAR(plane->BoostCharge, 9.0f, 1e-3f);
    EXPECT_NEAR(bar->fillAmount(), 0.75f, 1e-4f);
    EXPECT_TRUE(plane->Boosting);

    // After 595 frames 0.1 seconds of charge remain. Five more frames use that up and a later one
    // ends the boost, so the ten below leave some room for rounding.
    run(445); // 11.9 seconds in all
    EXPECT_TRUE(plane->Boosting);
    run(10); // the charge is gone within these; the next frame ends the boost
    EXPECT_FALSE(plane->Boosting);
    // The charge falls in whole frame steps and can end slightly below zero; the bar shows 0 all
    // the same.
    EXPECT_LE(plane->BoostCharge, 0.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(flame->activeSelf());

    // Ending the boost does not refill the charge, so a new start is refused at once.
    plane->BoostStart();
    EXPECT_FALSE(plane->Boosting);
    EXPECT_FALSE(flame->activeSelf());
}

TEST_F(FlightTest, OnlyThePlayersAircraftDrainsItsCharge) {
    FlightSystem& enemy = aircraft({.name = "Enemy1", .tag = "Enemy"});
    run();
    enemy.BoostStart();
    // Two seconds of boost, which would cost the player's aircraft 2 of its 12.
    run(100);
    EXPECT_TRUE(enemy.Boosting);
    EXPECT_FLOAT_EQ(enemy.BoostCharge, 12.0f);
}

TEST(FlightBoost, AfterBoostStopMoveSpeedCreepsBackTowardSpeed) {
    enum class Throttle { None, Value, Full };
    struct Case {
        const char* label;
        Throttle kind;
        float value;
        bool decays;
    };
    // A throttle of 1 or more holds MoveSpeed where BoostStop left it. Below that it creeps toward
    // Speed, and a negative throttle counts as 0.
    const Case cases[] = {
        {"no throttle", Throttle::None, 0.0f, true},
        {"half throttle", Throttle::Value, 0.5f, true},
        {"negative throttle", Throttle::Value, -3.0f, true},
        {"throttle above 1", Throttle::Value, 1.5f, false},
        {"full throttle", Throttle::Full, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FlightFixture f;
        FlightSystem& plane = f.aircraft();
        plane.Speed = 80.0f;
        f.run();
        if (c.kind == Throttle::Value) plane.SpeedUp(c.value);
        if (c.kind == Throttle::Full) plane.SpeedUp();
        plane.BoostStart();
        plane.BoostStop();
        // BoostStop sets a fixed 50, not Speed. With Speed at 80 that leaves a gap of 30, of which
        // the first step closes 30 x 0.02 x 0.1 = 0.06.
        EXPECT_FLOAT_EQ(plane.MoveSpeed, 50.0f);
        float expected = 50.0f;
        for (int i = 0; i < 5; ++i) {
            const float before = expected;
            f.run();
            if (c.decays) expected += (80.0f - expected) * Frame * 0.1f;
            EXPECT_NEAR(plane.MoveSpeed, expected, 1e-4f);
            // The step flies at the speed it began with; the decay shows in the next one.
            EXPECT_NEAR(plane.VelocitySpeed, 80.0f + before, 1e-4f);
        }
    }
}

TEST_F(FlightTest, CameraLagsDuringTheBoostAndReturnsToTheSetting) {
    store.setFloat("CamDistance", 0.3f);
    VolantisKit::FlightView& view = flightCamera();
    FlightSystem& plane = aircraft();
    run();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.3f); // the camera takes the setting when it activates
    // The boost puts a fixed 0.05 in place of the follow multiplier, so the camera falls behind;
    // stopping brings back the stored 0.3.
    plane.BoostStart();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.05f);
    plane.BoostStop();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.3f);

    store.setFloat("CamDistance", 0.7f);
    view.UpdateCamDistance();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.7f);
}

TEST_F(FlightTest, OperationsAreBoundByName) {
    FlightSystem& plane = aircraft();
    // Stored before run(), which activates the aircraft: with gains of 0 the roll would not move
    // and the AxisControl check below would fail.
    store.setFloat("Sensivity", 1.0f);
    run();
    engine::SceneObject& o = plane.object();

    EXPECT_TRUE(engine::sendMessage(o, msgs::SpeedUpBy, 0.25f));
    EXPECT_FLOAT_EQ(plane.speedDelta, 0.25f);
    EXPECT_TRUE(engine::sendMessage(o, msgs::SpeedUp));
    EXPECT_FLOAT_EQ(plane.speedDelta, 1.0f);
    EXPECT_TRUE(engine::sendMessage(o, msgs::SpeedUpBy, -2.0f));
    EXPECT_FLOAT_EQ(plane.speedDelta, 0.0f); // no reverse throttle

    EXPECT_TRUE(engine::sendMessage(o, msgs::TurnControl, 2.0f));
    // The yaw rate starts at 0 and one call feeds it frame time x input, 0.02 x 2 = 0.04.
    EXPECT_FLOAT_EQ(plane.yaw, Frame * 2.0f);

    const float rollBefore = plane.roll;
    EXPECT_TRUE(engine::sendMessage(o, msgs::AxisControl, engine::Vector2(1.0f, 0.0f)));
    EXPECT_GT(plane.roll, rollBefore);

    EXPECT_TRUE(engine::sendMessage(o, msgs::BoostStart));
    EXPECT_TRUE(plane.Boosting);
    EXPECT_TRUE(engine::sendMessage(o, msgs::BoostStop));
    EXPECT_FALSE(plane.Boosting);

    EXPECT_TRUE(engine::sendMessage(o, msgs::Landing));
    EXPECT_TRUE(plane.IsLanding);
}

} // namespace
