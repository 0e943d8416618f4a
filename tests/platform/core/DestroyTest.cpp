/*
 * Checks when destroyed objects and components really go away and which entry points they receive
 * on the way. Probes write their entry points into the fixture's event list, while `Ref` handles
 * turn false once their target is gone. The common pattern is to ask the engine for a destruction,
 * either from outside or from within a probe's update, run frames, and then compare events,
 * handles and scene contents. A destroy() call only registers the request; the removal happens at
 * the end of a frame, so a test has to run one before it looks for the result.
 */
#include "CoreTestSupport.h"

namespace {

using coretest::CoreFixture;
using coretest::CoreProbe;
using coretest::Events;
using namespace engine;

using DestroyTest = CoreFixture;

TEST_F(DestroyTest, DestroyedObjectStaysAliveUntilTheFrameEnds) {
    // Created before the victim, so it also updates before it.
    CoreProbe& killer = addProbe(scene().createObject("Killer"), "Killer", false);
    SceneObject& victim = objectWithProbe("Victim");
    Ref<SceneObject> ref(victim);
    bool refAlive = false, componentThere = false;
    killer.on["update"] = [&](CoreProbe& self) {
        // The probe raises its counter before it calls this, so 2 means the second frame. By then
        // the victim has had its awake and start, and events.clear() has removed them from the
        // list.
        if (self.count("update") != 2) return;
        self.engine().destroy(victim);
        refAlive = static_cast<bool>(ref);
        componentThere = victim.getComponent<CoreProbe>() != nullptr;
    };
    run(1);
    events.clear();
    run(1);
    EXPECT_TRUE(refAlive);
    EXPECT_TRUE(componentThere);
    // It is later in the update order than its killer, and still gets this frame's update and overlay pass.
    EXPECT_EQ(eventsOf("Victim"), (Events{"fixedUpdate", "update", "onGui", "onDisable", "onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene().findIncludingInactive("Victim"), nullptr);
}

TEST_F(DestroyTest, DestroyedObjectIsStillFoundUntilTheFrameEnds) {
    SceneObject& victim = scene().createObject("Victim");
    victim.setTag("Enemy");
    SceneObject& child = scene().createObject("Wing", &victim);
    // No frame runs between this call and the look-ups, so by name, by path and by tag the object
    // must all still be found.
    engine.destroy(victim);
    EXPECT_EQ(scene().find("Victim"), &victim);
    EXPECT_EQ(scene().find("/Victim/Wing"), &child);
    EXPECT_EQ(scene().findWithTag("Enemy"), &victim);
    EXPECT_EQ(scene().findAllWithTag("Enemy").size(), 1u);
    run(1);
    EXPECT_EQ(scene().find("Victim"), nullptr);
    EXPECT_EQ(scene().findWithTag("Enemy"), nullptr);
}

// A frame length and a time scale, with the frame at whose end a destruction delayed by 1.5 s is
// due.
struct TimedCase {
    float frameTime;
    float timeScale;
    int framesUntilGone; // the first frame whose end is at or after 1.5 game seconds
    friend std::ostream& operator<<(std::ostream& os, const TimedCase& c) {
        return os << c.frameTime << " s frames at scale " << c.timeScale << ", gone after frame "
                  << c.framesUntilGone;
    }
};

class TimedDestroy : public CoreFixture, public ::testing::WithParamInterface<TimedCase> {};

// Checks both sides of the boundary: still alive after one frame fewer than given, gone after
// exactly one more.
TEST_P(TimedDestroy, LandsAtTheFirstFrameEndAtOrAfterTheDelay) {
    const TimedCase c = GetParam();
    SceneObject& o = objectWithProbe("O", nullptr, false);
    Ref<SceneObject> ref(o);
    engine.time().setTimeScale(c.timeScale);
    engine.destroy(o, 1.5f);
    run(c.framesUntilGone - 1, c.frameTime);
    EXPECT_TRUE(ref) << "game clock " << engine.time().time();
    run(1, c.frameTime);
    EXPECT_FALSE(ref) << "game clock " << engine.time().time();
}

// The delay runs in game time. Frames of 0.4 s overshoot it, 4 * 0.4 = 1.6, as 3 give only 1.2. At
// scale 0.5, 0.25 s frames advance 0.125 s each and need 12. At scale 2, 0.02 s frames advance
// 0.04 s: 37 give 1.48, 38 give 1.52.
INSTANTIATE_TEST_SUITE_P(Clocks, TimedDestroy,
                         ::testing::Values(TimedCase{0.25f, 1.0f, 6}, TimedCase{0.1f, 1.0f, 15},
                                           TimedCase{0.4f, 1.0f, 4}, TimedCase{1.0f, 1.0f, 2},
                                           TimedCase{0.25f, 0.5f, 12}, TimedCase{0.02f, 2.0f, 38}));

TEST_F(DestroyTest, TimedDestroyOfAComponentKeepsTheObject) {
    SceneObject& o = objectWithProbe("O", nullptr, false);
    CoreProbe& extra = addProbe(o, "extra", false);
    Ref<CoreProbe> ref(extra);
    engine.destroy(extra, 0.5f);
    // Four frames reach 0.4 s, before the 0.5 s delay; the fifth reaches it.
    run(4, 0.1f);
    EXPECT_TRUE(ref);
    run(1, 0.1f);
    EXPECT_FALSE(ref);
    // Only the probe that came with the object is left.
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_EQ(eventsOf("extra"), (Events{"awake", "onEnable", "start", "onDisable", "onDestroy"}));
}

TEST_F(DestroyTest, TimedDestroyOfSomethingAlreadyGoneIsHarmless) {
    SceneObject& o = objectWithProbe("O", nullptr, false);
    engine.destroy(o, 0.5f);
    // The immediate request wins at the end of the first frame while the timed one is still
    // pending. The 30 frames after it cover 0.6 s, so the timed one falls due with its target gone
    // and must not add a second onDestroy.
    engine.destroy(o);
    run(1);
    run(30);
    EXPECT_EQ(eventsOf("O"), (Events{"awake", "onEnable", "start", "onDisable", "onDestroy"}));
}

TEST_F(DestroyTest, DestroyingAParentDestroysItsWholeSubtree) {
    SceneObject& root = objectWithProbe("Root");
    SceneObject& child = objectWithProbe("Child", &root);
    SceneObject& grandchild = objectWithProbe("Grandchild", &child);
    SceneObject& sibling = objectWithProbe("Sibling");
    // Handles are needed because the plain references to the child and grandchild dangle after the
    // frame.
    Ref<SceneObject> refs[] = {Ref<SceneObject>(root), Ref<SceneObject>(child), Ref<SceneObject>(grandchild)};
    engine.destroy(child);
    run(1);
    EXPECT_TRUE(refs[0]);
    EXPECT_FALSE(refs[1]);
    EXPECT_FALSE(refs[2]);
    EXPECT_TRUE(root.transform().children().empty());
    EXPECT_EQ(eventsOf("Grandchild").back(), "onDestroy");
    EXPECT_NE(eventsOf("Sibling").back(), "onDestroy");
    EXPECT_EQ(scene().objects().size(), 2u);
    // The scene keeps its objects in creation order, so the sibling moves up to index 1 behind the
    // root.
    EXPECT_EQ(scene().objects()[1].get(), &sibling);
}

TEST_F(DestroyTest, OnlyAwokenComponentsGetOnDestroy) {
    SceneObject& sleeping = scene().createObject("Sleeping");
    // Deactivated before the probe is added, so the probe never gets its awake.
    sleeping.setActive(false);
    addProbe(sleeping, "Sleeping");
    SceneObject& parent = scene().createObject("Parent");
    parent.setActive(false);
    // This object is active itself; it is the inactive parent that keeps its probe from waking.
    objectWithProbe("UnderInactiveParent", &parent);
    // Added to an active object, so awake and onEnable come at once, before any frame. No start
    // follows, because the object is inactive by the time a frame runs.
    SceneObject& awoken = objectWithProbe("Awoken");
    awoken.setActive(false);

    engine.destroy(sleeping);
    engine.destroy(parent);
    engine.destroy(awoken);
    run(1);
    EXPECT_TRUE(eventsOf("Sleeping").empty());
    EXPECT_TRUE(eventsOf("UnderInactiveParent").empty());
    // Awoken, then deactivated: no second onDisable, but onDestroy.
    EXPECT_EQ(eventsOf("Awoken"), (Events{"awake", "onEnable", "onDisable", "onDestroy"}));
}

TEST_F(DestroyTest, DestroyingTwiceDestroysOnce) {
    SceneObject& o = objectWithProbe("O", nullptr, false);
    CoreProbe& p = *o.getComponent<CoreProbe>();
    // The component is requested on its own and then again through its object, which is requested
    // twice. The list must still hold one onDisable and one onDestroy.
    engine.destroy(p);
    engine.destroy(o);
    engine.destroy(o);
    run(1);
    EXPECT_EQ(eventsOf("O"), (Events{"awake", "onEnable", "start", "onDisable", "onDestroy"}));
}

TEST_F(DestroyTest, DestroyingOthersAndItselfDuringUpdateIsSafe) {
    SceneObject& before = objectWithProbe("Before", nullptr, false);
    CoreProbe& killer = addProbe(scene().createObject("Killer"), "Killer", false);
    SceneObject& after = objectWithProbe("After", nullptr, false);
    SceneObject& afterChild = objectWithProbe("AfterChild", &after, false);
    killer.on["update"] = [&](CoreProbe& self) {
        if (self.count("update") != 2) return;
        self.engine().destroy(before);
        // The child is requested before its parent, whose destruction covers it as well, so two
        // requests overlap on one object.
        self.engine().destroy(afterChild);
        self.engine().destroy(after);
        self.engine().destroy(self.object());
        // A replacement made in the same update survives.
        objectWithProbe("Replacement", nullptr, false);
    };
    // Counted outside the probe, because the probe no longer exists when the result is read after
    // the third frame.
    int afterUpdates = 0;
    after.getComponent<CoreProbe>()->on["update"] = [&](CoreProbe&) { ++afterUpdates; };
    run(3);
    ASSERT_EQ(scene().objects().size(), 1u);
    EXPECT_EQ(scene().objects()[0]->name(), "Replacement");
    EXPECT_EQ(afterUpdates, 2) << "the frame of its destruction still updates it";
    // The probes were made with logSteps off, so their frame steps are missing from the list.
    const Events ended{"awake", "onEnable", "start", "onDisable", "onDestroy"};
    for (const char* name : {"Before", "Killer", "After", "AfterChild"})
        EXPECT_EQ(eventsOf(name), ended) << name;
}

TEST_F(DestroyTest, OnDestroyMayDestroyMoreInTheSameFrameEnd) {
    SceneObject& first = objectWithProbe("First", nullptr, false);
    SceneObject& second = objectWithProbe("Second", nullptr, false);
    Ref<SceneObject> secondRef(second);
    // This runs while the frame end is already carrying out destructions, so the new request has
    // to be picked up in the same pass and not a frame later.
    first.getComponent<CoreProbe>()->on["onDestroy"] = [&](CoreProbe& self) {
        self.engine().destroy(second);
    };
    engine.destroy(first);
    run(1);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(scene().objects().empty());
}

TEST_F(DestroyTest, DestroyedComponentLeavesItsObjectAtTheFrameEnd) {
    SceneObject& o = objectWithProbe("O");
    CoreProbe& keep = *o.getComponent<CoreProbe>();
    CoreProbe& drop = addProbe(o, "drop");
    // Requested before the first frame, so the probe has not started yet. It still gets its start
    // and one full round of steps before it is removed.
    engine.destroy(drop);
    EXPECT_EQ(o.getComponents<CoreProbe>().size(), 2u) << "still there until the frame ends";
    run(1);
    ASSERT_EQ(o.getComponents<CoreProbe>().size(), 1u);
    EXPECT_EQ(o.getComponents<CoreProbe>()[0], &keep);
    EXPECT_EQ(eventsOf("drop"), (Events{"awake", "onEnable", "start", "fixedUpdate", "update", "onGui",
                                        "onDisable", "onDestroy"}));
    EXPECT_EQ(keep.count("onDestroy"), 0);
}

} // namespace
