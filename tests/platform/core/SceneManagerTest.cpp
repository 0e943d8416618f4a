/*
 * Checks how the active scene is replaced: at once by load(), under a coloured cover by fadeTo(),
 * or at the end of the frame when a component asks from inside one. The fixture's loader builds
 * small scenes in memory and throws for "Broken", so failures need no files. Probes write their
 * life-cycle calls to the shared events list, which shows how the end of the old scene and the
 * waking of the new one follow each other. The loads counter shows that a swap is not repeated.
 */
#include "CoreTestSupport.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <stdexcept>

namespace {

using coretest::CoreFixture;
using coretest::CoreProbe;
using coretest::Events;
using namespace engine;

// Scenes built in code: each holds one root "<name> Root" with a probe labelled by the scene name.
class SceneManagerTest : public CoreFixture {
protected:
    void SetUp() override {
        engine.scenes().setLoader([this](Engine& e, const std::string& name) -> std::unique_ptr<Scene> {
            // Counted before the throw, so a failed attempt counts too.
            ++loads;
            if (name == "Broken") throw std::runtime_error("no such scene file");
            auto s = std::make_unique<Scene>(e, name, false);
            addProbe(s->createObject(name + " Root"), name);
            // The scene is handed over with its probe still asleep. The first test relies on this:
            // awake has to come after the old scene's onDestroy.
            return s;
        });
    }

    int loads = 0;
};

TEST_F(SceneManagerTest, LoadUnloadsTheOldSceneBeforeTheNewOneWakes) {
    objectWithProbe("Old");
    // Drops the entries from creating "Old", so the list compared below begins with the load.
    events.clear();
    engine.scenes().load("Stage 1");
    EXPECT_EQ(engine.scenes().activeSceneName(), "Stage 1");
    EXPECT_EQ(&engine.activeScene(), &engine.scenes().active());
    EXPECT_EQ(events, (Events{"Old:onDisable", "Old:onDestroy", "Stage 1:awake", "Stage 1:onEnable"}));
    EXPECT_TRUE(scene().live());
    EXPECT_NE(scene().find("/Stage 1 Root"), nullptr);
    EXPECT_EQ(scene().find("Old"), nullptr);
    run(1);
    // Index 2 comes after awake and onEnable: start waits for the first frame after the load.
    EXPECT_EQ(eventsOf("Stage 1").at(2), "start");
}

TEST_F(SceneManagerTest, KeptObjectMovesIntoTheNextSceneWithItsChildren) {
    SceneObject& player = objectWithProbe("Player", nullptr, false);
    SceneObject& wing = objectWithProbe("Wing", &player, false);
    SceneObject& other = objectWithProbe("Other", nullptr, false);
    // These handles can still be tested after a load has destroyed their object, which otherRef
    // needs.
    Ref<SceneObject> playerRef(player), wingRef(wing), otherRef(other);
    // Only the player is marked. The wing goes along as its child, while the third object ends
    // with its scene.
    engine.scenes().keepAcrossLoads(player);
    run(1);

    engine.scenes().load("Stage 1");
    // The test stops here if the object is gone, because the lines below use player and wing
    // through plain references.
    ASSERT_TRUE(playerRef);
    ASSERT_TRUE(wingRef);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(&player.scene(), &scene());
    EXPECT_EQ(&wing.scene(), &scene());
    EXPECT_EQ(scene().find("/Player/Wing"), &wing);
    // Moving is not a new life: no second awake, no disable or destroy.
    const Events lived{"awake", "onEnable", "start"};
    EXPECT_EQ(eventsOf("Player"), lived);
    EXPECT_EQ(eventsOf("Wing"), lived);

    engine.scenes().load("Stage 2");
    EXPECT_TRUE(playerRef) << "kept for every later load too";
    run(2);
    // One frame before the loads and two after them make 3, so the same probe has gone on counting
    // through both moves.
    EXPECT_EQ(player.getComponent<CoreProbe>()->count("update"), 3);
    EXPECT_EQ(eventsOf("Player"), lived);
}

TEST_F(SceneManagerTest, KeptObjectNotYetStartedStartsInTheNextScene) {
    SceneObject& player = objectWithProbe("Player", nullptr, false);
    engine.scenes().keepAcrossLoads(player);
    // No frame has run yet, so start is still due when the scenes change; it must be carried over
    // and come once.
    engine.scenes().load("Stage 1");
    run(1);
    EXPECT_EQ(eventsOf("Player"), (Events{"awake", "onEnable", "start"}));
}

TEST_F(SceneManagerTest, FadeRisesOverUnscaledTimeThenSwapsThenFalls) {
    objectWithProbe("Old", nullptr, false);
    engine.time().setTimeScale(0.0f); // the fade runs on real time even while the game is paused
    const Color red = Color::red();
    engine.scenes().fadeTo("Stage 1", red, 2.0f);
    EXPECT_TRUE(engine.scenes().fading());

    // 0.125 s frames at 2 alpha per second: a quarter each frame, opaque after 0.5 s.
    const float rising[] = {0.25f, 0.5f, 0.75f};
    for (float alpha : rising) {
        run(1, 0.125f);
        EXPECT_FLOAT_EQ(engine.scenes().fadeColour().a, alpha);
        EXPECT_EQ(engine.scenes().activeSceneName(), "");
    }
    // The fourth frame brings alpha to 1, and the swap happens in that same frame, while the
    // screen is fully covered.
    run(1, 0.125f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Stage 1");
    EXPECT_FLOAT_EQ(engine.scenes().fadeColour().a, 1.0f);
    EXPECT_EQ(loads, 1);

    const float falling[] = {0.75f, 0.5f, 0.25f};
    for (float alpha : falling) {
        run(1, 0.125f);
        EXPECT_FLOAT_EQ(engine.scenes().fadeColour().a, alpha);
        EXPECT_TRUE(engine.scenes().fading());
    }
    // Takes alpha from 0.25 to 0 and ends the fade: four frames up and four down, 1 s in all.
    run(1, 0.125f);
    EXPECT_FALSE(engine.scenes().fading());
    EXPECT_FLOAT_EQ(engine.scenes().fadeColour().a, 0.0f);
    const Color c = engine.scenes().fadeColour();
    // Leaves out the faded alpha, so only the red, green and blue parts are compared.
    EXPECT_EQ(Color(c.r, c.g, c.b), red);
    EXPECT_EQ(loads, 1);
}

TEST_F(SceneManagerTest, OldSceneKeepsRunningWhileFadingOut) {
    SceneObject& old = objectWithProbe("Old", nullptr, false);
    CoreProbe& p = *old.getComponent<CoreProbe>();
    engine.scenes().fadeTo("Stage 1", Color::black(), 2.0f);
    // Three frames bring alpha to 0.75, so the swap has not come yet.
    run(3, 0.125f);
    EXPECT_EQ(p.count("update"), 3);
}

TEST_F(SceneManagerTest, FadeToASceneThatFailsLogsOnceAndKeepsTheScene) {
    SceneObject& old = objectWithProbe("Old", nullptr, false);
    Ref<SceneObject> ref(old);
    LogCapture log;
    engine.scenes().fadeTo("Broken", Color::black(), 2.0f);
    // More than the eight frames of a full fade, so a second attempt would show as another log
    // line.
    run(10, 0.125f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Broken")) << log.lines()[0];
    EXPECT_TRUE(log.contains("no such scene file")) << log.lines()[0];
    EXPECT_TRUE(ref);
    EXPECT_EQ(engine.scenes().activeSceneName(), "");
    EXPECT_FALSE(engine.scenes().fading());
}

TEST_F(SceneManagerTest, LoadWithoutLoaderThrowsNamingTheScene) {
    engine.scenes().setLoader({});
    try {
        // Called between frames, load() throws to its caller. During a frame the error is logged
        // instead, as the last test shows.
        engine.scenes().load("Menu");
        ADD_FAILURE() << "load without a loader must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Menu"), std::string::npos) << e.what();
    }
}

TEST_F(SceneManagerTest, LoadAskedForDuringAFrameSwapsAtThatFramesEnd) {
    // A menu button loads the next scene from inside the frame; the scene being stepped must survive it.
    CoreProbe& menu = addProbe(scene().createObject("MenuButton"), "MenuButton", false);
    CoreProbe& after = addProbe(scene().createObject("After"), "After", false); // steps after the caller
    int afterUpdates = 0, afterGuis = 0;
    after.on["update"] = [&](CoreProbe&) { ++afterUpdates; };
    after.on["onGui"] = [&](CoreProbe&) { ++afterGuis; };
    menu.on["update"] = [](CoreProbe& self) {
        // Asks once, in the second frame, so that run(2) ends right with the swap.
        if (self.count("update") == 2) {
            self.engine().scenes().load("Stage 1");
            // The request is only noted at this point. A swap now would destroy the probe whose
            // callback is still running.
            EXPECT_EQ(self.engine().scenes().activeSceneName(), "");
        }
    };
    run(2);
    EXPECT_EQ(afterUpdates, 2);
    EXPECT_EQ(afterGuis, 2) << "the old scene finishes its frame";
    EXPECT_EQ(engine.scenes().activeSceneName(), "Stage 1");
    EXPECT_EQ(loads, 1);
    EXPECT_NE(scene().find("/Stage 1 Root"), nullptr);
    // Two more frames show that the request is used up and does not load again.
    run(2);
    EXPECT_EQ(loads, 1);
}

TEST_F(SceneManagerTest, FailedLoadAskedForDuringAFrameIsLoggedAtItsEnd) {
    CoreProbe& menu = addProbe(scene().createObject("MenuButton"), "MenuButton", false);
    menu.on["update"] = [](CoreProbe& self) {
        if (self.count("update") == 1) self.engine().scenes().load("Broken");
    };
    LogCapture log;
    run(2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"Broken\"")) << log.lines()[0];
    // A failed load leaves the old scene and its objects in place.
    EXPECT_NE(scene().find("MenuButton"), nullptr);
}

} // namespace
