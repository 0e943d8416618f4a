/*
 * Moves an object one unit along x before each frame and reads back the x values of its trail
 * points, so a value tells which frame recorded the point. The tests cover expiry by age, a
 * stopped clock, and switching the trail or its object off and on.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class TrailRendererTest : public coretest::CoreFixture {
protected:
    SceneObject& mover = scene().createObject("Mover");
    // Built from mover, so it must stay declared after it.
    TrailRenderer& trail = mover.addComponent<TrailRenderer>();

    // Moves one unit along x, then runs a frame.
    void step(float dt) {
        mover.transform().translate({1, 0, 0});
        run(1, dt);
    }
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const auto& p : trail.points()) out.push_back(p.position.x);
        return out;
    }
};

TEST_F(TrailRendererTest, RecordsEachFrameAndDropsPointsOlderThanItsTime) {
    trail.time = 0.5f;
    EXPECT_EQ(xs(), (std::vector<float>{0})) << "enabling records where it starts";
    for (int i = 0; i < 4; ++i) step(0.25f);
    // At 1.0 s the points of 0.5, 0.75 and 1.0 s are left; the one of 0.5 s is exactly `time` old.
    EXPECT_EQ(xs(), (std::vector<float>{2, 3, 4}));
    EXPECT_FLOAT_EQ(trail.ageFraction(trail.points().front()), 1.0f);
    EXPECT_FLOAT_EQ(trail.ageFraction(trail.points().back()), 0.0f);
    // This point is 0.25 s old, and 0.25 / 0.5 gives 0.5.
    EXPECT_FLOAT_EQ(trail.ageFraction(trail.points()[1]), 0.5f);

    // At 1.25 s the point at x = 4 is 0.25 s old, well past 0.1 s, so only the new one stays.
    trail.time = 0.1f;
    step(0.25f);
    EXPECT_EQ(xs(), (std::vector<float>{5})) << "a shorter time drops more at once";
    trail.clear();
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(TrailRendererTest, PausedGameKeepsOnePointForTheFrozenInstant) {
    trail.time = 1.0f;
    step(0.25f);
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 50; ++i) step(0.25f);
    // The clock stood still: the head follows the object instead of piling up points.
    EXPECT_EQ(xs(), (std::vector<float>{0, 51}));
    engine.time().setTimeScale(1.0f);
    step(0.25f);
    EXPECT_EQ(xs(), (std::vector<float>{0, 51, 52}));
}

TEST_F(TrailRendererTest, DisabledTrailRecordsNothingAndStartsAfreshWhenEnabled) {
    trail.time = 5.0f;
    step(0.25f);
    step(0.25f);
    trail.setEnabled(false);
    step(0.25f);
    EXPECT_EQ(xs(), (std::vector<float>{0, 1, 2}));
    mover.transform().setPosition({100, 0, 0});
    trail.setEnabled(true);
    EXPECT_EQ(xs(), (std::vector<float>{100})) << "no streak from where it was before";
    // Switching the whole object off and on also starts the trail afresh, leaving one point and
    // not two at x = 100.
    mover.setActive(false);
    mover.setActive(true);
    EXPECT_EQ(xs(), (std::vector<float>{100}));
}

} // namespace
