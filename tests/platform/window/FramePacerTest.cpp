#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

struct PaceCase {
    const char* name;
    int workUs;      // drawing one frame
    int oversleepUs; // how much later than asked the sleep returns
    int slowEvery;   // every n-th frame takes slowUs instead (0: never)
    int slowUs;
    double fps; // frames per second over the run
};

// A simulated clock: no real time is read, so the run is the same on any machine.
TEST(FramePacer, HoldsTheRateOnAverageWithoutDrift) {
    const PaceCase cases[] = {
        {"cheap frames, exact sleeps", 2000, 0, 0, 0, 90.0},
        {"cheap frames, late wake-ups", 2000, 400, 0, 0, 90.0},
        {"an occasional frame over budget is made up", 3000, 300, 10, 15000, 90.0},
        {"frames slower than the cap run as fast as they can", 20000, 300, 0, 0, 50.0},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(90);
        Clock::time_point now{};
        const Clock::time_point begin = now;
        constexpr int Frames = 900;
        for (int i = 1; i <= Frames; ++i) {
            now += microseconds(c.slowEvery && i % c.slowEvery == 0 ? c.slowUs : c.workUs);
            const Clock::time_point end = pacer.frameEnd(now);
            if (end > now) now = end + microseconds(c.oversleepUs);
        }
        const double seconds = std::chrono::duration<double>(now - begin).count();
        EXPECT_NEAR(Frames / seconds, c.fps, 0.1);
    }
}

TEST(FramePacer, AStallRestartsTheScheduleInsteadOfRacingToCatchUp) {
    FramePacer pacer(90);
    Clock::time_point now{};
    for (int i = 0; i < 10; ++i) now = pacer.frameEnd(now + microseconds(1000));
    now += std::chrono::seconds(2); // the window was dragged
    EXPECT_EQ(pacer.frameEnd(now), now) << "the stalled frame does not wait";
    now += microseconds(1000);
    const Clock::time_point next = pacer.frameEnd(now);
    EXPECT_NEAR(std::chrono::duration<double>(next - now).count(), 1.0 / 90.0 - 0.001, 1e-6)
        << "the next one keeps the rate from there, it does not race to make up the stall";
}

TEST(FramePacer, NoCapNeverWaits) {
    FramePacer pacer(0);
    const Clock::time_point now = Clock::time_point{} + microseconds(5);
    EXPECT_EQ(pacer.frameEnd(now), now);
}

} // namespace
