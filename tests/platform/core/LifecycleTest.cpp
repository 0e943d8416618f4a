/*
 * Checks when the engine calls a component's entry points, from awake to onDestroy, by comparing
 * recorded events with the exact expected order. Probes append to one shared list as they are
 * called, and tests clear it between phases to look at one stretch only. Waking and enabling
 * happen inside the call that causes them, or when the outermost batch closes, while start and the
 * steps wait for a frame and destruction waits for its end. Hooks placed on a probe let a test add
 * or destroy things in the middle of a frame.
 */
#include "CoreTestSupport.h"

#include "platform/core/Routine.h"

namespace {

using coretest::CoreFixture;
using coretest::CoreProbe;
using coretest::Events;
using namespace engine;

using LifecycleTest = CoreFixture;

// Start belongs to the first frame, not to creation. A frame of 0.02 seconds holds exactly one
// fixed step here, so fixedUpdate appears once.
TEST_F(LifecycleTest, EntryPointsRunInOrderFromCreationToDestruction) {
    SceneObject& o = objectWithProbe("A");
    EXPECT_EQ(events, (Events{"A:awake", "A:onEnable"}));

    engine.frame(0.02f);
    EXPECT_EQ(events, (Events{"A:awake", "A:onEnable", "A:start", "A:fixedUpdate", "A:update", "A:onGui"}));

    events.clear();
    engine.destroy(o);
    engine.frame(0.02f);
    // The frame still runs for it; the destruction lands at the frame's end.
    EXPECT_EQ(events, (Events{"A:fixedUpdate", "A:update", "A:onGui", "A:onDisable", "A:onDestroy"}));
}

// The onDisable comes inside setActive, before any frame runs. Destroying the object later must
// not send it again, since the component is already disabled.
TEST_F(LifecycleTest, DeactivatedObjectGetsOnDisableThenOnlyOnDestroy) {
    SceneObject& o = objectWithProbe("A");
    run(1);
    events.clear();
    o.setActive(false);
    EXPECT_EQ(events, (Events{"A:onDisable"}));
    run(2);
    engine.destroy(o);
    run(1);
    EXPECT_EQ(events, (Events{"A:onDisable", "A:onDestroy"}));
}

TEST_F(LifecycleTest, ComponentsOfOneObjectWakeInTheOrderTheyWereAdded) {
    SceneObject& o = scene().createObject("O");
    addProbe(o, "first");
    addProbe(o, "second");
    // Outside a batch each component wakes fully as it is added.
    EXPECT_EQ(events, (Events{"first:awake", "first:onEnable", "second:awake", "second:onEnable"}));
    events.clear();
    run(1);
    // The frame goes phase by phase: both components finish one phase before either enters the
    // next.
    EXPECT_EQ(events, (Events{"first:start", "second:start", "first:fixedUpdate", "second:fixedUpdate",
                              "first:update", "second:update", "first:onGui", "second:onGui"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstStep) {
    CoreProbe& host = addProbe(scene().createObject("Host"), "Host", false);
    host.on["update"] = [&](CoreProbe&) {
        // The count guard limits this to the first update; otherwise every frame would create
        // another object named "Late".
        if (host.count("update") == 1) objectWithProbe("Late");
    };
    run(1);
    // It wakes at once, but its first frame step waits for the next frame, after start.
    EXPECT_EQ(eventsOf("Late"), (Events{"awake", "onEnable"}));
    run(1);
    EXPECT_EQ(eventsOf("Late"), (Events{"awake", "onEnable", "start", "fixedUpdate", "update", "onGui"}));
}

// Step order follows the creation of the objects, not the moment their components were added.
// First gets its probe last of the three and still steps ahead of the others.
TEST_F(LifecycleTest, AnOlderObjectGivenItsFirstSteppingComponentStepsInCreationOrder) {
    SceneObject& first = scene().createObject("First"); // nothing that steps, yet
    addProbe(scene().createObject("Second"), "Second");
    CoreProbe& third = addProbe(scene().createObject("Third"), "Third");
    third.on["update"] = [&](CoreProbe&) {
        if (third.count("update") == 1) addProbe(first, "First");
    };
    run(1);
    // Drops the awake and onEnable that First recorded when its probe was added, leaving only the
    // second frame.
    events.clear();
    run(1);
    // It steps in its place by creation, before the two made after it.
    EXPECT_EQ(events, (Events{"First:start", "First:fixedUpdate", "Second:fixedUpdate", "Third:fixedUpdate",
                              "First:update", "Second:update", "Third:update", "First:onGui", "Second:onGui",
                              "Third:onGui"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringFixedUpdateStartsBeforeTheFrameUpdate) {
    CoreProbe& host = addProbe(scene().createObject("Host"), "Host", false);
    host.on["fixedUpdate"] = [&](CoreProbe&) {
        if (host.count("fixedUpdate") == 1) objectWithProbe("Late");
    };
    // Two fixed steps in this frame: the newcomer skips the second one, as it has not started yet.
    engine.frame(0.04f);
    EXPECT_EQ(eventsOf("Late"), (Events{"awake", "onEnable", "start", "update", "onGui"}));
}

// Ways to take a component out of the frame before its first frame; start must wait for it to come back.
enum class Pause { DeactivateObject, DeactivateParent, DisableComponent };

// Runs the same test once for each way of pausing, so all three must give the same events for the
// child's probe.
class PausedBeforeStart : public CoreFixture, public ::testing::WithParamInterface<Pause> {
protected:
    // Parent and child are both passed in because the ways act on different levels; the probe
    // under test is the same one each time.
    void setPaused(SceneObject& parent, SceneObject& child, CoreProbe& probe, bool paused) {
        switch (GetParam()) {
        case Pause::DeactivateObject: child.setActive(!paused); break;
        case Pause::DeactivateParent: parent.setActive(!paused); break;
        case Pause::DisableComponent: probe.setEnabled(!paused); break;
        }
    }
};

TEST_P(PausedBeforeStart, StartWaitsAndRunsOnlyOnce) {
    SceneObject& parent = scene().createObject("Parent");
    SceneObject& child = scene().createObject("C", &parent);
    CoreProbe& probe = addProbe(child, "C");
    setPaused(parent, child, probe, true);
    run(3);
    // The probe woke and was enabled when it was added, so pausing sends onDisable at once. The
    // three frames add nothing, not even start.
    EXPECT_EQ(eventsOf("C"), (Events{"awake", "onEnable", "onDisable"}));

    events.clear();
    setPaused(parent, child, probe, false);
    run(1);
    EXPECT_EQ(eventsOf("C"), (Events{"onEnable", "start", "fixedUpdate", "update", "onGui"}));

    // Pausing and resuming with no frame between still sends both calls. That brings onEnable to
    // three (added, first return, second return) and onDisable to two, while start and awake stay
    // at one.
    setPaused(parent, child, probe, true);
    setPaused(parent, child, probe, false);
    run(2);
    EXPECT_EQ(probe.count("start"), 1);
    EXPECT_EQ(probe.count("onEnable"), 3);
    EXPECT_EQ(probe.count("onDisable"), 2);
    EXPECT_EQ(probe.count("awake"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PausedBeforeStart,
                         ::testing::Values(Pause::DeactivateObject, Pause::DeactivateParent,
                                           Pause::DisableComponent));

TEST_F(LifecycleTest, BatchWakesEverythingBeforeAnyOnEnable) {
    bool sawChildInAwake = false;
    {
        // Holds back waking until this object goes out of scope, so the inner block is what ends
        // the batch.
        Scene::Batch batch(scene());
        SceneObject& a = objectWithProbe("A");
        a.getComponent<CoreProbe>()->on["awake"] = [&](CoreProbe& self) {
            // awake sees the finished tree, including objects made after this one in the batch.
            sawChildInAwake = self.scene().find("/A/B") != nullptr;
        };
        objectWithProbe("B", &a);
        SceneObject& hidden = objectWithProbe("Hidden");
        // Deactivated before the batch closes, so it is passed over and has no event in the list
        // below, not even awake.
        hidden.setActive(false);
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(events, (Events{"A:awake", "B:awake", "A:onEnable", "B:onEnable"}));
    EXPECT_TRUE(sawChildInAwake);
}

// Closing the inner batch wakes nothing. A waits for the outer one and then wakes together with B,
// with both awakes ahead of both onEnables.
TEST_F(LifecycleTest, NestedBatchWakesOnlyWhenTheOutermostCloses) {
    {
        Scene::Batch outer(scene());
        {
            Scene::Batch inner(scene());
            objectWithProbe("A");
        }
        EXPECT_TRUE(events.empty());
        objectWithProbe("B");
    }
    EXPECT_EQ(events, (Events{"A:awake", "B:awake", "A:onEnable", "B:onEnable"}));
}

// On an inactive object even awake is held back, however many frames pass, until the first
// activation delivers awake and onEnable together.
TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceOnlyOnAnActiveObject) {
    run(2);
    SceneObject& active = scene().createObject("Active");
    addProbe(active, "Active");
    EXPECT_EQ(eventsOf("Active"), (Events{"awake", "onEnable"}));

    SceneObject& inactive = scene().createObject("Inactive");
    inactive.setActive(false);
    addProbe(inactive, "Inactive");
    run(2);
    EXPECT_TRUE(eventsOf("Inactive").empty());
    inactive.setActive(true);
    EXPECT_EQ(eventsOf("Inactive"), (Events{"awake", "onEnable"}));
}

TEST_F(LifecycleTest, DeactivatedObjectAndItsChildrenGetNoFrameSteps) {
    SceneObject& root = objectWithProbe("Root");
    SceneObject& child = objectWithProbe("Child", &root);
    objectWithProbe("Grandchild", &child);
    SceneObject& other = objectWithProbe("Other");
    run(1);
    events.clear();

    root.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // Removes the onDisable calls caused by the deactivation, so that anything found later must
    // come from the frames.
    events.clear();
    run(3);
    EXPECT_TRUE(eventsOf("Root").empty());
    EXPECT_TRUE(eventsOf("Child").empty());
    EXPECT_TRUE(eventsOf("Grandchild").empty());
    // One update before the deactivation and three after it. The count is kept by the probe
    // itself, so clearing the event list does not lower it.
    EXPECT_EQ(other.getComponent<CoreProbe>()->count("update"), 4);

    root.setActive(true);
    events.clear();
    run(1);
    // No start here: it already ran in the first frame, and coming back does not repeat it.
    EXPECT_EQ(eventsOf("Grandchild"), (Events{"fixedUpdate", "update", "onGui"}));
}

// The child's own flag is separate from the parent's. Its single onDisable comes from its own
// deactivation, and switching the root off and on sends it nothing more.
TEST_F(LifecycleTest, ChildDeactivatedItselfStaysInactiveWhenParentComesBack) {
    SceneObject& root = objectWithProbe("Root");
    SceneObject& child = objectWithProbe("Child", &root);
    child.setActive(false);
    root.setActive(false);
    root.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(eventsOf("Child"), (Events{"awake", "onEnable", "onDisable"}));
}

// Records where in the frame its routine resumes, next to the probe's own entries.
class OrderProbe : public CoreProbe {
    VOLANTIS_COMPONENT(OrderProbe)
public:
    void start() override {
        // The base call records "start" and must come first to keep that entry ahead of the
        // routine's. The routine then runs up to its first co_await within startRoutine, so
        // "routine begins" precedes the first fixedUpdate.
        CoreProbe::start();
        startRoutine(script());
    }

private:
    // Each wait resumes at a different point of the frame: NextFrame after the updates and before
    // onGui, EndOfFrame after onGui but before destruction lands.
    Routine script() {
        note("routine begins");
        co_await NextFrame{};
        note("routine after next frame");
        co_await EndOfFrame{};
        note("routine at end of frame");
    }
};

TEST_F(LifecycleTest, OneFrameRunsStepsRoutinesOverlayAndDestructionInOrder) {
    CoreProbe& a = addProbe(scene().createObject("A"), "A");
    // Built by hand because the event list and label have to be set before addComponent, which
    // wakes the probe at once and would otherwise lose those first entries.
    auto order = std::make_unique<OrderProbe>();
    order->events = &events;
    order->label = "B";
    SceneObject& b = scene().createObject("B");
    b.addComponent(std::move(order));

    run(1);
    EXPECT_EQ(eventsOf("B"),
              (Events{"awake", "onEnable", "start", "routine begins", "fixedUpdate", "update", "onGui"}));

    events.clear();
    a.on["onGui"] = [&](CoreProbe& self) {
        // A's second onGui falls in the second frame. B is already marked for destruction when its
        // own onGui comes, yet it still gets that call and its routine's last part before
        // onDisable.
        if (self.count("onGui") == 2) self.engine().destroy(b);
    };
    // Two fixed steps: every component steps once per step, before the next step begins.
    engine.frame(0.04f);
    EXPECT_EQ(events, (Events{"A:fixedUpdate", "B:fixedUpdate", "A:fixedUpdate", "B:fixedUpdate", "A:update",
                              "B:update", "B:routine after next frame", "A:onGui", "B:onGui",
                              "B:routine at end of frame", "B:onDisable", "B:onDestroy"}));
}

} // namespace
