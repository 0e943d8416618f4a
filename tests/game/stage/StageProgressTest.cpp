// Between and at the ends of flights: the player-level panel and its bonuses, the stage-completed reward, the
// portals and the skill set's rocket on the aircraft.
#include "../enemies/EnemyTestSupport.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/InGameRocket.h"
#include "stage/LevelBonus.h"
#include "stage/LevelProgress.h"
#include "stage/NextMap.h"
#include "stage/SaveSceneOnLoad.h"
#include "stage/StageDone.h"
#include "stage/TrackPlayer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using enemytest::EnemyFixture;
namespace keys = profile::keys;

// Joins the enemy tests' fixture, which supplies the scene, store and frames, to the test
// framework's own base. The parameterised suites below derive from it, so they share panel() and
// seconds().
class StageProgress : public ::testing::Test, public EnemyFixture {
protected:
    StageProgress() : EnemyFixture("Menu") {}

    // Plain pointers to objects the scene owns; they are good only while that scene lives.
    struct Panel {
        LevelProgress* progress;
        engine::Slider* bar;
        engine::SceneObject* armor;
        engine::SceneObject* boost;
        engine::SceneObject* attack;
        engine::SceneObject* frame;
    };
    // Builds a level panel with its bar, icons, frame and captions as children of one object.
    // Tests write their profile keys before calling it and run the first frame after it.
    Panel panel() {
        engine::SceneObject& o = scene().createObject("LevelPanel");
        // The batch stays open until panel() returns, so it spans all the wiring below and is
        // closed before a test runs its first frame.
        engine::Scene::Batch batch(scene());
        auto& p = o.addComponent<LevelProgress>();
        // A braced list is evaluated from left to right, so the children are created in the order
        // written.
        Panel out{&p,
                  &scene().createObject("Bar", &o).addComponent<engine::Slider>(),
                  &scene().createObject("Armor", &o),
                  &scene().createObject("Boost", &o),
                  &scene().createObject("Attack", &o),
                  &scene().createObject("Frame", &o)};
        p.Bar = out.bar;
        p.armorImg = out.armor;
        p.boostImg = out.boost;
        p.attackImg = out.attack;
        p.ImgParentplus = out.frame;
        p.currentLevel = &scene().createObject("Current", &o).addComponent<engine::Text>();
        p.nextLevel = &scene().createObject("Next", &o).addComponent<engine::Text>();
        return out;
    }
    // Frames of 1/50 s for that many seconds.
    void seconds(float s) { run(static_cast<int>(s / enemytest::Frame + 0.5f)); }
};

// Level 1 takes 40 kills, so 20 / 40 gives the target of 0.5. The bar gets there within the first
// second; by the end of the next one the progress is saved and the kills are used up.
TEST_F(StageProgress, TwentyKillsOnAFreshProfileFillHalfTheBarInOneSecond) {
    profile::set(store, keys::XPkill, 20);
    Panel p = panel();
    run();
    EXPECT_EQ(profile::get(store, keys::currentlevel), 1) << "a fresh profile is repaired to level 1";
    EXPECT_FLOAT_EQ(p.progress->targetProgress, 0.5f);
    seconds(1.0f);
    EXPECT_NEAR(p.bar->value(), 0.5f, 0.02f);
    seconds(1.0f);
    EXPECT_NEAR(profile::get(store, keys::barsave), 0.5f, 0.02f);
    EXPECT_EQ(profile::get(store, keys::XPkill), 0);
    EXPECT_EQ(profile::get(store, keys::currentlevel), 1);
}

// 100 / 40 = 2.5, enough for more than two levels, yet the level only goes from 1 to 2. The bar,
// its target and the saved progress all return to 0, and the remaining kills do not carry over.
TEST_F(StageProgress, AHundredKillsRaiseOneLevelAndTheRestIsLost) {
    profile::set(store, keys::XPkill, 100);
    Panel p = panel();
    run();
    EXPECT_FLOAT_EQ(p.progress->targetProgress, 2.5f);
    seconds(3.0f);
    EXPECT_EQ(profile::get(store, keys::currentlevel), 2);
    EXPECT_FLOAT_EQ(p.bar->value(), 0.0f);
    EXPECT_FLOAT_EQ(p.progress->targetProgress, 0.0f);
    EXPECT_FLOAT_EQ(profile::get(store, keys::barsave), 0.0f);
    EXPECT_EQ(profile::get(store, keys::XPkill), 0);
}

TEST_F(StageProgress, ALevelTakesFortyKillsTimesTheLevel) {
    profile::set(store, keys::currentlevel, 3);
    profile::set(store, keys::XPkill, 60);
    profile::set(store, keys::barsave, 0.25f);
    Panel p = panel();
    run();
    EXPECT_FLOAT_EQ(p.progress->Xp, 0.5f);
    EXPECT_NEAR(p.progress->targetProgress, 0.75f, 1e-5f);
}

// Which icon the panel shows at each level: the kind of bonus the next level brings.
struct IconCase {
    int level;
    std::optional<int> shown; // 0 armour, 1 boost, 2 attack; none: all hidden with their frame
};

class BonusIcon : public StageProgress, public ::testing::WithParamInterface<IconCase> {};

TEST_P(BonusIcon, MatchesTheLevel) {
    profile::set(store, keys::currentlevel, GetParam().level);
    Panel p = panel();
    run();
    engine::SceneObject* icons[] = {p.armor, p.boost, p.attack};
    // An empty optional equals no int, so a case without an icon expects all three to be hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(icons[i]->activeSelf(), GetParam().shown == i) << i;
    EXPECT_EQ(p.frame->activeSelf(), GetParam().shown.has_value());
}

// The cases sit at the edges of bands of five levels: 1 and 5 show armour, 6 and 10 boost, 11 and
// 15 attack. The same order starts again at 16, and from 31 on nothing is shown.
INSTANTIATE_TEST_SUITE_P(Levels, BonusIcon,
                         ::testing::Values(IconCase{1, 0}, IconCase{5, 0}, IconCase{6, 1}, IconCase{10, 1},
                                           IconCase{11, 2}, IconCase{15, 2}, IconCase{16, 0}, IconCase{21, 1},
                                           IconCase{26, 2}, IconCase{30, 2}, IconCase{31, std::nullopt},
                                           IconCase{45, std::nullopt}));

// The level bonuses each level writes; -1: the key keeps what it held (7 here).
struct BonusCase {
    int level;
    int armor;
    int boost;
    int attack;
};

class LevelBonuses : public StageProgress, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(LevelBonuses, WriteOnlyInsideTheirRanges) {
    const BonusCase& c = GetParam();
    profile::set(store, keys::currentlevel, c.level);
    // No case expects 7 as a written value, so a key that still reads 7 was left alone.
    for (auto key : {keys::Larmor, keys::Lboost, keys::Lattack}) profile::set(store, key, 7);
    scene().createObject("Bonus").addComponent<LevelBonus>();
    run();
    EXPECT_EQ(profile::get(store, keys::Larmor), c.armor < 0 ? 7 : c.armor);
    EXPECT_EQ(profile::get(store, keys::Lboost), c.boost < 0 ? 7 : c.boost);
    EXPECT_EQ(profile::get(store, keys::Lattack), c.attack < 0 ? 7 : c.attack);
}

// Each range is checked at its first and last level, one level behind the icons: level 1 shows
// armour, and level 2 is the first to write it. Armour goes from 10 at level 2 to 50 at level 6,
// then from 60 at level 17 to 100 at level 21. Levels 1 and 32 lie outside every range and write
// nothing.
INSTANTIATE_TEST_SUITE_P(Levels, LevelBonuses,
                         ::testing::Values(BonusCase{1, -1, -1, -1}, BonusCase{2, 10, -1, -1},
                                           BonusCase{6, 50, -1, -1}, BonusCase{7, -1, 2, -1},
                                           BonusCase{11, -1, 10, -1}, BonusCase{12, -1, -1, 1},
                                           BonusCase{16, -1, -1, 5}, BonusCase{17, 60, -1, -1},
                                           BonusCase{21, 100, -1, -1}, BonusCase{22, -1, 60, -1},
                                           BonusCase{26, -1, 100, -1}, BonusCase{27, -1, -1, 6},
                                           BonusCase{31, -1, -1, 10}, BonusCase{32, -1, -1, -1}));

TEST_F(StageProgress, EveryEntryIntoTheCompletedScenePaysItsReward) {
    // A balance other than zero shows that the reward is added to what is there: 1005 coins after
    // the first entry, 2005 after the second.
    store.setInt(keys::Coins.name(), 5);
    for (int entry = 1; entry <= 2; ++entry) {
        // Each pass puts in a new scene with a new StageDone, so the second payment comes from a
        // second entry and not from further frames of the first.
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "StageDone", false));
        scene().createObject("StageDone").addComponent<StageDone>();
        run(3);
        EXPECT_EQ(profile::balance(store, keys::Coins), 5 + 1000 * entry);
        EXPECT_EQ(profile::balance(store, keys::Diamonds), 10 * entry);
    }
}

TEST_F(StageProgress, TheCompletedScenesButtonGoesToTheMenu) {
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "StageDone", false));
    auto& done = scene().createObject("StageDone").addComponent<StageDone>();
    run();
    done.ReturToMain();
    // 80 frames are 1.6 seconds, which must cover the whole change of scene.
    run(80);
    EXPECT_EQ(scene().name(), "Menu");
}

// A trigger on a portal object, and something flying into it.
class Portals : public StageProgress {
protected:
    // Creates an object in the current scene and returns its collider for a test to pass to
    // onTriggerEnter. It is not placed anywhere, since the tests make the contact by that call.
    engine::Collider& flyer(const std::string& name, const std::string& tag = "Untagged") {
        engine::SceneObject& o = scene().createObject(name);
        o.setTag(tag);
        return o.addComponent<engine::SphereCollider>();
    }
};

TEST_F(Portals, TheNextMapPortalTakesOnlyThePlayersAircraft) {
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "rpgpp_lt_scene_1.9", false));
    auto& portal = scene().createObject("Portal").addComponent<NextMap>();
    portal.NextMapName = "rpgpp_lt_scene_1.8";
    run();
    portal.onTriggerEnter(flyer("EnemyScout", "Enemy"));
    run(80);
    EXPECT_EQ(scene().name(), "rpgpp_lt_scene_1.9") << "an enemy flying through changes nothing";
    // The portal is looked up again because the reference from above would not outlive a change of
    // scene during the 80 frames before.
    scene().find("/Portal")->getComponent<NextMap>()->onTriggerEnter(flyer("Plane1", "Player"));
    run(80);
    EXPECT_EQ(scene().name(), "rpgpp_lt_scene_1.8");
}

// With a portal switch in the scene the portal tagged "Portal" leaves the choice to the switch (which hears
// the same contact through its own trigger); a portal with another tag, or one in a scene without a switch,
// leads on by itself.
struct StandAsideCase {
    // The switch is only present and its own handler is never called, so the scene reached is the
    // portal's doing alone.
    bool switchInScene;
    const char* portalTag;
    const char* to;
};

class PortalBesideSwitch : public Portals, public ::testing::WithParamInterface<StandAsideCase> {};

TEST_P(PortalBesideSwitch, LeadsOnOnlyWithoutASwitch) {
    const StandAsideCase& c = GetParam();
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "rpgpp_lt_scene_1.9", false));
    engine::SceneObject& portalObject = scene().createObject("Portal");
    portalObject.setTag(c.portalTag);
    auto& portal = portalObject.addComponent<NextMap>();
    portal.NextMapName = "rpgpp_lt_scene_1.8";
    if (c.switchInScene) scene().createObject("Switch").addComponent<SaveSceneOnLoad>();
    run();
    // The contact is the same in each case: the player's aircraft, which the portal would
    // otherwise accept. Staying in the starting scene therefore means the portal stood aside.
    portal.onTriggerEnter(flyer("Plane1", "Player"));
    run(80);
    EXPECT_EQ(scene().name(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PortalBesideSwitch,
                         ::testing::Values(StandAsideCase{false, "Portal", "rpgpp_lt_scene_1.8"},
                                           StandAsideCase{true, "Portal", "rpgpp_lt_scene_1.9"},
                                           StandAsideCase{true, "Untagged", "rpgpp_lt_scene_1.8"}));

struct SwitchCase {
    const char* from;
    const char* otherTag;
    const char* to;
};

// Here the scene holds a switch and no NextMap, so a change of scene can only come from the
// switch.
class PortalSwitch : public Portals, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PortalSwitch, LeadsBetweenTheAlpineStageAndTheDesert) {
    const SwitchCase& c = GetParam();
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, c.from, false));
    auto& sw = scene().createObject("Switch").addComponent<SaveSceneOnLoad>();
    run();
    // The object's name is the same in each case; what differs is its tag, which decides whether
    // the switch acts.
    sw.onTriggerEnter(flyer("Ring", c.otherTag));
    run(80);
    EXPECT_EQ(scene().name(), c.to);
}

// The first and last cases start in the same scene and differ only in the tag, so the last one
// shows that an enemy's contact is ignored. The middle one shows that a start outside the Alpine
// stage leads to it.
INSTANTIATE_TEST_SUITE_P(Scenes, PortalSwitch,
                         ::testing::Values(SwitchCase{"rpgpp_lt_scene_1.5", "Portal", "rpgpp_lt_scene_1.8"},
                                           SwitchCase{"rpgpp_lt_scene_1.9", "Portal", "rpgpp_lt_scene_1.5"},
                                           SwitchCase{"rpgpp_lt_scene_1.5", "Enemy", "rpgpp_lt_scene_1.5"}));

TEST_F(Portals, TheSwitchStartedInTheAlpineStageStaysAndSwapsTheAircraft) {
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "rpgpp_lt_scene_1.5", false));
    engine::SceneObject& plane = scene().createObject("Plane1");
    // The two aircraft start the opposite way round from what is expected, this one off and the
    // other on, so both checks after the first frame need the switch to have acted.
    plane.setActive(false);
    engine::SceneObject& other = scene().createObject("Plane1(1)");
    auto& sw = scene().createObject("Switch").addComponent<SaveSceneOnLoad>();
    run();
    EXPECT_TRUE(plane.activeSelf());
    EXPECT_FALSE(other.activeSelf());
    sw.onTriggerEnter(flyer("Ring", "Portal"));
    run(80);
    // Stops the test if the load did not happen, as finding the switch in the old scene would
    // prove nothing.
    ASSERT_EQ(scene().name(), "rpgpp_lt_scene_1.8");
    EXPECT_NE(scene().find("/Switch"), nullptr) << "kept across the load";
}

// The switch's trigger rides on the aircraft at /Plane1, and is off while there is none (the menu, or after
// the aircraft is gone), so it cannot meet a portal where the last aircraft left it.
TEST_F(Portals, TheSwitchsTriggerRidesOnTheAircraftAndRestsWithoutOne) {
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "rpgpp_lt_scene_1.9", false));
    engine::SceneObject& rider = scene().createObject("PortalSwitch");
    auto& trigger = rider.addComponent<engine::SphereCollider>();
    trigger.setTrigger(true);
    auto& track = rider.addComponent<TrackPlayer>();
    // The first frame runs before any aircraft exists, so the trigger, which was just added, must
    // be switched off by the tracker.
    run();
    EXPECT_FALSE(trigger.enabled());
    engine::SceneObject& plane = scene().createObject("Plane1");
    plane.transform().setPosition({10, 20, 30});
    run();
    EXPECT_TRUE(trigger.enabled());
    EXPECT_EQ(track.target(), &plane);
    // Exact equality after a single frame: the position is taken over whole, not approached over
    // several frames.
    EXPECT_EQ(rider.transform().position(), engine::Vector3(10, 20, 30));
    plane.transform().setPosition({-5, 40, 7});
    run();
    EXPECT_EQ(rider.transform().position(), engine::Vector3(-5, 40, 7));
    // Destroyed while the tracker still holds it as its target. After two frames the target must
    // read as null and not as the object that is gone.
    engine.destroy(plane);
    run(2);
    EXPECT_FALSE(trigger.enabled());
    EXPECT_EQ(track.target(), nullptr);
}

struct RocketCase {
    int skillset;
    // The index of the one model that should be active. With -1 no index matches, so every model
    // is expected to be hidden.
    int shown; // -1 for none
};

class SkillSetRocket : public StageProgress, public ::testing::WithParamInterface<RocketCase> {};

TEST_P(SkillSetRocket, ShowsTheEquippedSetsModel) {
    profile::set(store, keys::skillset, GetParam().skillset);
    engine::SceneObject& o = scene().createObject("Rockets");
    // Declared outside the block so that the component can still be reached once the batch has
    // closed.
    InGameRocket* rocketsPtr = nullptr;
    {
        // The block ends the batch after every slot of s has its model and before the first frame
        // runs.
        engine::Scene::Batch batch(scene());
        rocketsPtr = &o.addComponent<InGameRocket>();
        // All the models share one name, so the checks below tell them apart by their slot and not
        // by a path.
        for (auto& model : rocketsPtr->s) model = &scene().createObject("s", &o);
    }
    InGameRocket& rockets = *rocketsPtr;
    run();
    // The index is cast to int because shown can be -1, which a comparison with an unsigned index
    // would turn into a huge number.
    for (std::size_t i = 0; i < rockets.s.size(); ++i)
        EXPECT_EQ(rockets.s[i]->activeSelf(), static_cast<int>(i) == GetParam().shown) << i;
}

// 0 and 8 are the lowest and highest sets that show a model; 9 and -1 lie just outside on either
// side and must show none.
INSTANTIATE_TEST_SUITE_P(Sets, SkillSetRocket,
                         ::testing::Values(RocketCase{0, 0}, RocketCase{4, 4}, RocketCase{8, 8},
                                           RocketCase{9, -1}, RocketCase{-1, -1}));

} // namespace
