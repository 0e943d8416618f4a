/*
 * Checks how Input turns raw press, move, release and cancel calls into a touch list that changes
 * once per frame. Calls made between two samplings are gathered, and frame() moves the phases on
 * and returns the list as text. An ended or cancelled touch stays for one sampling and is then
 * dropped, so several tests sample once more to see it go.
 */
#include "InputTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using inputtest::InputFixture;

TEST_F(InputFixture, FingerGoesThroughBeganMovedStationaryEndedThenLeaves) {
    input.press(1, {10, 20});
    EXPECT_EQ(frame(), "1:Began@(10, 20)");
    input.move(1, {15, 20});
    EXPECT_EQ(frame(), "1:Moved@(15, 20)");
    EXPECT_EQ(input.touch(0).deltaPosition, (Vector2{5, 0}));
    EXPECT_EQ(frame(), "1:Stationary@(15, 20)");
    input.move(1, {15, 20}); // a move to the same place is no move
    EXPECT_EQ(frame(), "1:Stationary@(15, 20)");
    input.release(1);
    EXPECT_EQ(frame(), "1:Ended@(15, 20)");
    EXPECT_EQ(frame(), "");
}

TEST_F(InputFixture, PressAndReleaseBetweenTwoFramesStillShowsBeganThenEnded) {
    input.press(3, {1, 2});
    // A move before the first sampling shifts the starting point, so the touch begins at (4, 2)
    // and no Moved phase is seen.
    input.move(3, {4, 2});
    input.release(3);
    EXPECT_EQ(frame(), "3:Began@(4, 2)");
    EXPECT_EQ(frame(), "3:Ended@(4, 2)");
    EXPECT_EQ(frame(), "");
}

TEST_F(InputFixture, CancelAllEndsEveryHeldFingerAsCanceled) {
    input.press(1, {0, 0});
    input.press(2, {5, 5});
    frame();
    input.cancelAll();
    // The finger counts as up at once, although its Canceled phase appears only at the next
    // sampling.
    EXPECT_FALSE(input.fingerDown(1));
    EXPECT_EQ(frame(), "1:Canceled@(0, 0) 2:Canceled@(5, 5)");
    EXPECT_EQ(frame(), "");
}

TEST_F(InputFixture, ReleasedFingerEndsWhileTheSameIdBeginsAgain) {
    input.press(1, {0, 0});
    frame();
    input.release(1);
    // For one frame the id is listed twice, so code that looks a touch up by id alone may find the
    // ended one.
    input.press(1, {50, 50});
    EXPECT_EQ(frame(), "1:Ended@(0, 0) 1:Began@(50, 50)");
    EXPECT_TRUE(input.fingerDown(1));
    EXPECT_EQ(frame(), "1:Stationary@(50, 50)");
}

TEST_F(InputFixture, SecondPressOfAHeldFingerIsAMoveEvenBesideItsEndedTouch) {
    input.press(1, {0, 0});
    frame();
    input.release(1);
    input.press(1, {50, 50});
    // The repeated press must find the live touch, not the ended one with the same id, or a second
    // finger would appear.
    input.press(1, {60, 50}); // a source that reports presses twice
    EXPECT_EQ(frame(), "1:Ended@(0, 0) 1:Began@(60, 50)");
    EXPECT_EQ(frame(), "1:Stationary@(60, 50)") << "one finger, not two";
}

TEST_F(InputFixture, MoveAndReleaseOfAnUnknownFingerAreIgnored) {
    input.move(9, {1, 1});
    input.release(9);
    EXPECT_EQ(frame(), "");
}

TEST_F(InputFixture, EscapeAndButtonEventsLastOneFrame) {
    input.pressEscape();
    input.buttonEvent("BoostButton", true);
    // Both events are kept in call order; a press and release within one frame do not cancel out.
    input.buttonEvent("BoostButton", false);
    frame();
    EXPECT_TRUE(input.escapeDown());
    ASSERT_EQ(input.buttonEvents().size(), 2u);
    EXPECT_EQ(input.buttonEvents()[0].button, "BoostButton");
    EXPECT_TRUE(input.buttonEvents()[0].pressed);
    EXPECT_FALSE(input.buttonEvents()[1].pressed);
    frame();
    EXPECT_FALSE(input.escapeDown());
    EXPECT_TRUE(input.buttonEvents().empty());
}

TEST_F(InputFixture, EngineFrameSamplesInputBeforeUpdates) {
    EXPECT_EQ(input.acceleration(), (Vector3{0.0f, -0.3f, 0.0f})) << "a phone held at the neutral tilt";
    input.press(4, {100, 100});
    // The engine does the sampling itself here, so frame() is not called; a second sampling would
    // turn Began into Stationary.
    engine.frame(0.02f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
}

} // namespace
