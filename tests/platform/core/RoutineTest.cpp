/*
 * Runs coroutine routines through engine frames and checks when each one starts, resumes and
 * stops. A test puts a component on a new object, calls one of its begin methods and steps frames
 * with run(); the coroutine bodies add strings to log or raise a counter, which the test then
 * compares. As update() and onGui() write to the same log, it also shows where in a frame a resume
 * falls: NextFrame between the two, EndOfFrame after onGui(). The count from engine.routines()
 * tells whether a routine that ended or was stopped has been let go.
 */
#include "CoreTestSupport.h"

#include "platform/core/Log.h"
#include "platform/core/Routine.h"

#include <stdexcept>

namespace {

using coretest::CoreFixture;
using coretest::Events;
using namespace engine;

// Routines as the game writes them: member coroutines started by the component itself.
class RoutineHost : public Component {
    VOLANTIS_COMPONENT(RoutineHost)
public:
    Events log;
    int ticks = 0;
    int endTicks = 0;

    void beginSteps() { startRoutine(steps()); }
    void beginTicker() { startRoutine(ticker()); }
    void beginEndTicker() { startRoutine(endTicker()); }
    void beginWait(float seconds) { startRoutine(waitGame(seconds)); }
    void beginRealWait(float seconds) { startRoutine(waitReal(seconds)); }
    void beginSelfDeactivating() { startRoutine(deactivateSelf()); }
    void beginThrowing() { startRoutine(throwing()); }
    void beginNested() { startRoutine(outer()); }
    // Only sets a flag. The routine itself starts from the next update(), so its EndOfFrame wait
    // begins in the middle of a frame and not between two frames.
    void beginEndOfFrameFromUpdate() { wantEndOfFrame_ = true; }

    void update() override {
        log.push_back("update");
        if (wantEndOfFrame_) {
            // Cleared before the start, so one request gives one routine however many frames
            // follow.
            wantEndOfFrame_ = false;
            startRoutine(endOfThisFrame());
        }
    }
    void onGui() override { log.push_back("onGui"); }

private:
    Routine steps() {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("second");
    }
    // Counts before it waits, so the start itself adds one: after n undisturbed frames ticks is n
    // + 1.
    Routine ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    // Waits before it counts, unlike ticker(), so the start adds nothing and n frames give n.
    Routine endTicker() {
        for (;;) {
            co_await EndOfFrame{};
            ++endTicks;
        }
    }
    Routine waitGame(float seconds) {
        co_await WaitSeconds{seconds};
        log.push_back("waited game seconds");
    }
    Routine waitReal(float seconds) {
        co_await WaitRealSeconds{seconds};
        log.push_back("waited real seconds");
    }
    Routine endOfThisFrame() {
        log.push_back("routine started");
        co_await EndOfFrame{};
        log.push_back("end of frame");
    }
    // Switching the object off does not cut the turn short: the code runs on to its second
    // co_await, and the stop shows there as a missing resume.
    Routine deactivateSelf() {
        co_await NextFrame{};
        object().setActive(false);
        log.push_back("after deactivating");
        co_await NextFrame{};
        log.push_back("must not run");
    }
    Routine throwing() {
        co_await NextFrame{};
        throw std::runtime_error("bad turn");
    }
    Routine outer() {
        log.push_back("outer");
        // inner() runs up to its own wait inside this call, so its first entry lands between the
        // two entries of outer().
        startRoutine(inner());
        log.push_back("outer again");
        co_await NextFrame{};
        log.push_back("outer resumed");
    }
    Routine inner() {
        log.push_back("inner");
        co_await NextFrame{};
        log.push_back("inner resumed");
    }

    bool wantEndOfFrame_ = false;
};

class RoutineTest : public CoreFixture {
protected:
    RoutineHost& scripted(const std::string& name = "S") {
        return scene().createObject(name).addComponent<RoutineHost>();
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    RoutineHost& s = scripted();
    s.beginSteps();
    EXPECT_EQ(s.log, (Events{"first"}));
    EXPECT_EQ(engine.routines().count(), 1u);
    run(1);
    EXPECT_EQ(s.log, (Events{"first", "update", "second", "onGui"}));
    EXPECT_EQ(engine.routines().count(), 0u) << "a finished routine is let go";
}

TEST_F(RoutineTest, NestedStartRunsTheInnerRoutineAtOnceToo) {
    RoutineHost& s = scripted();
    s.beginNested();
    EXPECT_EQ(s.log, (Events{"outer", "inner", "outer again"}));
    s.log.clear();
    run(1);
    EXPECT_EQ(s.log, (Events{"update", "outer resumed", "inner resumed", "onGui"}));
}

TEST_F(RoutineTest, WaitSecondsCountsGameTime) {
    RoutineHost& s = scripted();
    s.beginWait(0.5f);
    // Four frames of 0.1 s make 0.4 s, short of the 0.5 s asked for; the fifth frame completes it.
    run(4, 0.1f);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "waited game seconds"), 0);
    run(1, 0.1f);
    // The wait ended before the overlay pass of that frame, so the routine's own entry is not the
    // last one.
    EXPECT_EQ(s.log.back(), "onGui");
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "waited game seconds"), 1);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotNextFrameOrRealWaits) {
    RoutineHost& s = scripted();
    s.beginWait(0.1f);
    s.beginRealWait(0.3f);
    s.beginTicker();
    engine.time().setTimeScale(0.0f);
    // 50 frames of 0.02 s are 1 s of real time, well past the 0.3 s real wait, while game time
    // stands still.
    run(50, 0.02f);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "waited game seconds"), 0);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "waited real seconds"), 1);
    EXPECT_EQ(s.ticks, 51); // once at start, then once per frame

    engine.time().setTimeScale(1.0f);
    // Gives 0.2 s of game time, enough for the 0.1 s wait held up until now.
    run(10, 0.02f);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "waited game seconds"), 1);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheOverlayPassOfTheSameFrame) {
    RoutineHost& s = scripted();
    run(1);
    s.log.clear();
    s.beginEndOfFrameFromUpdate();
    run(1);
    EXPECT_EQ(s.log, (Events{"update", "routine started", "onGui", "end of frame"}));
}

TEST_F(RoutineTest, WaitingForEndOfFrameAgainMeansTheNextFrame) {
    RoutineHost& s = scripted();
    s.beginEndTicker();
    run(7);
    EXPECT_EQ(s.endTicks, 7);
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDestroyed) {
    RoutineHost& s = scripted();
    SceneObject& o = s.object();
    s.beginTicker();
    run(3);
    EXPECT_EQ(engine.routines().count(), 1u);
    engine.destroy(o);
    run(1); // it still ticks in this frame; destruction comes at its end
    EXPECT_EQ(engine.routines().count(), 0u);
    run(3); // would touch the freed component if it were still scheduled (sanitizers watch this)
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedAndStaysStopped) {
    RoutineHost& s = scripted();
    s.beginTicker();
    run(2);
    // The baseline is 3 here, one from the start and two from frames. One more tick, while
    // inactive or after the object is switched on again, would break the comparison below.
    const int ticks = s.ticks;
    s.object().setActive(false);
    run(3);
    s.object().setActive(true);
    run(3);
    EXPECT_EQ(s.ticks, ticks);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabled) {
    RoutineHost& s = scripted();
    s.beginTicker();
    run(2);
    const int ticks = s.ticks;
    s.setEnabled(false);
    run(3);
    EXPECT_EQ(s.ticks, ticks);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatOwner) {
    RoutineHost& a = scripted("A");
    RoutineHost& b = scripted("B");
    a.beginTicker();
    b.beginTicker();
    a.stopAllRoutines();
    run(3);
    // The tick made at the start stays; only later ones are prevented. The other owner goes on to
    // 1 + 3 = 4.
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 4);
}

TEST_F(RoutineTest, InactiveComponentStartsNothing) {
    RoutineHost& s = scripted();
    s.object().setActive(false);
    s.beginTicker();
    // An inactive owner does not even get the run up to the first wait, which would have left 1
    // here.
    EXPECT_EQ(s.ticks, 0);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectFinishesItsTurnAndStops) {
    RoutineHost& s = scripted();
    s.beginSelfDeactivating();
    run(4);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "after deactivating"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "must not run"), 0);
    EXPECT_FALSE(s.object().activeSelf());
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, ErrorInARoutineIsLoggedOnceAndStopsOnlyThatRoutine) {
    RoutineHost& s = scripted();
    // The throw comes at the first resume inside a frame, not in this call, because the routine
    // waits first. The ticker beside it must still reach 1 + 3 = 4 and be the one routine left.
    s.beginThrowing();
    s.beginTicker();
    LogCapture log;
    run(3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("RoutineHost"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("bad turn"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(s.ticks, 4);
    EXPECT_EQ(engine.routines().count(), 1u);
}

} // namespace
