// The Alpine stage's portal switch as the game's data places it: a trigger riding with the player's aircraft,
// kept across scene loads, leading between the Alpine stage and the Desert through every portal.
#include "StageSupport.h"
#include "platform/physics/RigidBody.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/SaveSceneOnLoad.h"
#include "stage/TrackPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* Alpine = "rpgpp_lt_scene_1.5";
constexpr const char* Desert = "rpgpp_lt_scene_1.8";

// Puts the aircraft (its body, which the flight model moves) into the portal.
void putInto(engine::SceneObject& plane, const engine::SceneObject& portal) {
    plane.getComponent<engine::RigidBody>()->setPosition(portal.transform().position());
}

class PortalSwitchFlight : public ::testing::Test {
protected:
    stagetest::LoadedStage run{Alpine};

    void SetUp() override {
        profile::set(run.store, profile::keys::GameMode, 1);
        run.run(3);
    }

    // The portal opened (as level 10 opens it) and the player's aircraft put into it; frames until another
    // scene runs, at most three seconds.
    void flyIntoThePortal() {
        // The scene that came in through a portal has faded in first, long before its portal opens.
        for (int i = 0; i < 100 && run.engine.scenes().fading(); ++i) run.run();
        engine::SceneObject* portal = run.scene().findIncludingInactive("/Portal");
        ASSERT_NE(portal, nullptr);
        portal->setActive(true);
        run.run(2);
        engine::SceneObject* plane = run.scene().find("/Plane1");
        ASSERT_NE(plane, nullptr);
        putInto(*plane, *portal);
        const std::string from = run.scene().name();
        for (int i = 0; i < 150 && run.scene().name() == from; ++i) run.run();
        run.run(5);
    }

    int count(const std::string& rootName) {
        int n = 0;
        for (const auto& o : run.scene().objects())
            if (!o->parent() && o->name() == rootName && !o->pendingDestroy()) ++n;
        return n;
    }
    int switches() {
        int n = 0;
        for (const SaveSceneOnLoad* s : run.scene().findAll<SaveSceneOnLoad>(true))
            if (!s->object().pendingDestroy()) ++n;
        return n;
    }
    // The switch is one, rides with this scene's aircraft, and the aircraft is one.
    void expectOneSwitchOnTheAircraft() {
        EXPECT_EQ(switches(), 1) << run.scene().name();
        EXPECT_EQ(count("Plane1"), 1) << run.scene().name() << ": the player is never duplicated";
        engine::SceneObject* sw = run.scene().find("/PortalSwitch");
        ASSERT_NE(sw, nullptr) << run.scene().name();
        engine::SceneObject* plane = run.scene().find("/Plane1");
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(sw->getComponent<TrackPlayer>()->target(), plane);
        EXPECT_LT(engine::Vector3::distance(sw->transform().position(), plane->transform().position()), 5.0f);
    }
};

TEST_F(PortalSwitchFlight, LeadsToTheDesertAndBackAndStaysOne) {
    expectOneSwitchOnTheAircraft();
    flyIntoThePortal();
    ASSERT_EQ(run.scene().name(), Desert) << "the switch, not the portal's own next stage";
    expectOneSwitchOnTheAircraft();
    flyIntoThePortal();
    ASSERT_EQ(run.scene().name(), Alpine) << "from the Desert the kept switch leads back";
    expectOneSwitchOnTheAircraft();
    flyIntoThePortal();
    EXPECT_EQ(run.scene().name(), Desert) << "the switch kept from the first visit goes on working";
    expectOneSwitchOnTheAircraft();
    EXPECT_FALSE(run.logMentions("failed"));
}

TEST_F(PortalSwitchFlight, RestartingTheAlpineStageKeepsOneSwitch) {
    run.engine.scenes().fadeTo(Alpine, engine::Color::white(), 2.0f);
    run.run(60);
    ASSERT_EQ(run.scene().name(), Alpine);
    expectOneSwitchOnTheAircraft();
}

// Without a switch, the portal leads to the stage's own next stage.
TEST(PortalWithoutSwitch, LeadsToTheNextStage) {
    stagetest::LoadedStage run{"rpgpp_lt_scene_1.9"};
    profile::set(run.store, profile::keys::GameMode, 1);
    run.run(3);
    engine::SceneObject* portal = run.scene().findIncludingInactive("/Portal");
    portal->setActive(true);
    run.run(2);
    putInto(*run.scene().find("/Plane1"), *portal);
    for (int i = 0; i < 150 && run.scene().name() == "rpgpp_lt_scene_1.9"; ++i) run.run();
    EXPECT_EQ(run.scene().name(), Desert);
}

} // namespace
