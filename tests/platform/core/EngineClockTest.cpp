/*
 * Checks how the engine splits frame time into fixed steps and how its game, physics and real-time
 * clocks advance. Each test feeds chosen frame times to an engine and reads the clocks and a
 * probe's call counts, some of them from inside the callbacks, where the clock can show other
 * values than between frames. Steps are 0.02 s long unless the engine's configuration says
 * otherwise.
 */
#include "CoreTestSupport.h"

#include "platform/core/Time.h"

#include <cmath>

namespace {

using coretest::CoreFixture;
using coretest::CoreProbe;
using namespace engine;

using EngineClockTest = CoreFixture;

struct StepCase {
    float frameTime;
    int frames; // together one second of game time
    friend std::ostream& operator<<(std::ostream& os, const StepCase& c) {
        return os << c.frames << " frames of " << c.frameTime << " s";
    }
};

class FixedStepCount : public CoreFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepCount, OneSecondHoldsFiftyStepsOfTwentyMilliseconds) {
    const StepCase c = GetParam();
    CoreProbe& p = addProbe(scene().createObject("P"), "P", false);
    run(c.frames, c.frameTime);
    // One step of tolerance, because sums of values such as 1 / 90 are not exact in floating point
    // and the last step may fall just outside the second.
    EXPECT_NEAR(p.count("fixedUpdate"), 50, 1) << "frame time " << c.frameTime;
    EXPECT_EQ(p.count("update"), c.frames);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-4);
    // The physics clock trails the game clock by less than one step.
    EXPECT_LE(engine.time().fixedTime(), engine.time().time() + 1e-4);
    // The fixed clock may lag by up to one 0.02 s step, the part of the frame time not yet used;
    // 1e-4 allows for rounding.
    EXPECT_GT(engine.time().fixedTime(), engine.time().time() - 0.02 - 1e-4);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedStepCount,
                         ::testing::Values(StepCase{1.0f / 90.0f, 90}, StepCase{1.0f / 60.0f, 60},
                                           StepCase{1.0f / 30.0f, 30}, StepCase{0.02f, 50},
                                           StepCase{0.05f, 20}, StepCase{0.1f, 10}));

TEST_F(EngineClockTest, InsideAFixedStepDeltaTimeIsTheStepAndTheClockIsThePhysicsClock) {
    CoreProbe& p = addProbe(scene().createObject("P"), "P", false);
    std::vector<float> deltas;
    std::vector<double> clocks;
    p.on["fixedUpdate"] = [&](CoreProbe& self) {
        deltas.push_back(self.time().deltaTime());
        clocks.push_back(self.time().time());
        EXPECT_TRUE(self.time().inFixedStep());
    };
    // Starts at a value no frame can give, so the check fails if update never runs.
    float frameDelta = -1.0f;
    p.on["update"] = [&](CoreProbe& self) { frameDelta = self.time().deltaTime(); };
    // 0.05 s holds two whole steps of 0.02 s and leaves 0.01 s over. The update afterwards sees
    // the full frame time again.
    engine.frame(0.05f);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_FLOAT_EQ(deltas[0], 0.02f);
    EXPECT_FLOAT_EQ(deltas[1], 0.02f);
    EXPECT_NEAR(clocks[1] - clocks[0], 0.02, 1e-6);
    EXPECT_FLOAT_EQ(frameDelta, 0.05f);
    EXPECT_FALSE(engine.time().inFixedStep());
}

TEST_F(EngineClockTest, TimeScaleZeroStopsStepsAndGameClockButNotRealTime) {
    CoreProbe& p = addProbe(scene().createObject("P"), "P", false);
    // Five normal frames first, so the step count and clock have values above zero that must then
    // stand still.
    run(5);
    const int stepsBefore = p.count("fixedUpdate");
    const double clockBefore = engine.time().time();
    float delta = -1.0f;
    float unscaled = -1.0f;
    p.on["update"] = [&](CoreProbe& self) {
        delta = self.time().deltaTime();
        unscaled = self.time().unscaledDeltaTime();
    };

    engine.time().setTimeScale(0.0f);
    run(30, 0.05f);
    EXPECT_EQ(p.count("fixedUpdate"), stepsBefore);
    EXPECT_EQ(p.count("update"), 35); // updates still run
    EXPECT_EQ(delta, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.05f);
    EXPECT_DOUBLE_EQ(engine.time().time(), clockBefore);
    // Real time adds up both phases: 0.1 s + 1.5 s = 1.6 s.
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 5 * 0.02 + 30 * 0.05, 1e-4);
}

TEST_F(EngineClockTest, HalfTimeScaleHalvesStepsAndGameClock) {
    CoreProbe& p = addProbe(scene().createObject("P"), "P", false);
    engine.time().setTimeScale(0.5f);
    // 100 frames of 0.02 s are 2 s of real time but 1 s of game time, which holds 50 steps.
    run(100, 0.02f);
    EXPECT_NEAR(p.count("fixedUpdate"), 50, 1);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-4);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 2.0, 1e-4);
}

TEST_F(EngineClockTest, HugeFrameRunsAtMostEightStepsAndDropsTheBacklog) {
    CoreProbe& p = addProbe(scene().createObject("P"), "P", false);
    // 5 s would hold 250 steps, but the cap stops at eight, 0.16 s. The short frame that follows
    // adds just one step.
    engine.frame(5.0f);
    EXPECT_EQ(p.count("fixedUpdate"), Time::MaxStepsPerFrame);
    // The 4.84 s not stepped are not made up later.
    engine.frame(0.02f);
    EXPECT_EQ(p.count("fixedUpdate"), Time::MaxStepsPerFrame + 1);
}

TEST_F(EngineClockTest, NegativeFrameTimeCountsAsZero) {
    CoreProbe& p = addProbe(scene().createObject("P"), "P", false);
    engine.frame(-1.0f);
    EXPECT_EQ(p.count("fixedUpdate"), 0);
    EXPECT_EQ(engine.time().time(), 0.0);
    // The frame itself is still counted, though no clock time passes.
    EXPECT_EQ(engine.time().frameCount(), 1);
}

TEST_F(EngineClockTest, FixedStepComesFromTheEngineConfig) {
    EngineConfig config;
    config.fixedStep = 0.05f;
    // A separate engine, because the fixture's own was built with the default configuration. The
    // probe gets no event list, so it only counts.
    Engine other(config);
    auto probe = std::make_unique<CoreProbe>();
    probe->logSteps = false;
    CoreProbe& p =
        static_cast<CoreProbe&>(other.activeScene().createObject("P").addComponent(std::move(probe)));
    // Each frame is exactly as long as the configured step, so 20 frames give 20 steps; the
    // default step would give about 50.
    for (int i = 0; i < 20; ++i) other.frame(0.05f);
    EXPECT_EQ(p.count("fixedUpdate"), 20);
}

} // namespace
