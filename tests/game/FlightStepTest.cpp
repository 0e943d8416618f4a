// The physics step of the flight model: manual flight, stick input, sink and the autopilot.

#include "FlightTestSupport.h"

#include "aircraft/AircraftMessages.h"
#include "platform/core/Messages.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace flighttest;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using VolantisKit::FlightSystem;

// Signed pitch of a rotation in degrees, nose down positive.
float pitchOf(const Quaternion& q) {
    // eulerAngles() gives 0 to 360, so a nose slightly up reads as, say, 350 and becomes -10 here.
    const float x = q.eulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

// The step flies at the VelocitySpeed it finds and works out the next one for the step after it. A
// new aircraft starts at 0, so the first step brings no forward motion.
TEST_F(FlightTest, FirstStepHasNoForwardSpeed) {
    FlightSystem& plane = aircraft();
    engine::RigidBody& body = bodyOf(plane);
    run();
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
    EXPECT_LT(body.velocity().length(), 1.0f);    // nothing but the start of the sink
    EXPECT_FLOAT_EQ(plane.VelocitySpeed, 100.0f); // Speed 50 + MoveSpeed 50, used from the next step
    run();
    // The first step counts as stalled and tips the nose by up to half a degree; the forward part
    // of 100 is then still 99.996, inside the tolerance.
    EXPECT_NEAR(body.velocity().z, 100.0f, 0.01f);
}

TEST_F(FlightTest, WithoutRigidBodyNothingMoves) {
    const Quaternion heading = Quaternion::euler(0.0f, 20.0f, 0.0f);
    FlightSystem& plane = aircraft({.body = false, .rotation = heading});
    plane.object().transform().setPosition({1.0f, 2.0f, 3.0f});
    plane.AxisControl({1.0f, 1.0f});
    // Without a body the step changes nothing: speed and sink stay 0, and mainRot keeps the
    // heading although stick input was given.
    run(20);
    EXPECT_EQ(plane.object().transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Quaternion::approximatelyEqual(plane.object().transform().rotation(), heading));
    EXPECT_TRUE(Quaternion::approximatelyEqual(plane.mainRot, heading));
    EXPECT_FLOAT_EQ(plane.VelocitySpeed, 0.0f);
    EXPECT_FLOAT_EQ(plane.gravityVelocity, 0.0f);
}

TEST_F(FlightTest, BodyIsSetToTheWantedVelocity) {
    FlightSystem& plane = aircraft({.gravity = false, .rotation = Quaternion::euler(-20.0f, 40.0f, 0.0f)});
    engine::RigidBody& body = bodyOf(plane);
    run(3);
    // The body turns toward mainRot gradually, so a distant target keeps its rotation changing and
    // shows which rotation the velocity was taken from. Gravity is off so that no sink is added to
    // it.
    plane.mainRot = Quaternion::euler(0.0f, 90.0f, 0.0f); // keep the body turning
    for (int i = 0; i < 5; ++i) {
        // The step flies along the nose the body had when it began.
        const Vector3 wanted = body.rotation() * Vector3::forward() * plane.VelocitySpeed;
        run();
        EXPECT_TRUE(Vector3::approximatelyEqual(body.velocity(), wanted, 1e-3f))
            << body.velocity() << " " << wanted;
    }
}

TEST(FlightStep, NoseDropsBelowTwiceTakeoffSpeed) {
    struct Case {
        const char* label;
        float speed; // VelocitySpeed is twice this
        bool landing;
        float dropPerStep;
    };
    // The drop per step is 0.5 degrees x (1 - VelocitySpeed / 80), never below 0, where 80 is
    // twice the take-off speed: 40 gives 0.25. Landing switches it off.
    const Case cases[] = {
        {"stalled", 0.0f, false, 0.5f},
        {"at take-off speed", 20.0f, false, 0.25f},
        {"at twice take-off speed", 40.0f, false, 0.0f},
        {"above twice take-off speed", 60.0f, false, 0.0f},
        {"stalled while landing", 0.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FlightFixture f;
        FlightSystem& plane = f.aircraft();
        plane.Speed = c.speed;
        // Activation sets MoveSpeed to Speed, so the step itself also arrives at twice Speed and
        // the drop is the same in all ten steps. Left at 0, the first step would count as stalled.
        plane.VelocitySpeed = 2.0f * c.speed;
        f.engine.frame(0.0f); // activation
        // Sent after activation, which clears IsLanding.
        if (c.landing) engine::sendMessage(plane.object(), msgs::Landing);
        f.run(10);
        EXPECT_NEAR(pitchOf(plane.mainRot), 10.0f * c.dropPerStep, 1e-3f);
        if (c.dropPerStep > 0.0f) {
            EXPECT_LT((bodyOf(plane).rotation() * Vector3::forward()).y, 0.0f); // the body follows
        }
    }
}

TEST_F(FlightTest, StickRightRollsRightAndYawTurnsRight) {
    store.setFloat("Sensivity", 1.0f);
    store.setInt("axis", -1);
    FlightSystem& plane = aircraft();
    plane.Speed = 40.0f; // fast enough that the nose stays up
    plane.VelocitySpeed = 80.0f;
    // Stick input has to wait for this first run: activation reads the gains, and the frame sets
    // the frame time that the input is scaled by.
    run();
    plane.AxisControl({1.0f, 0.0f});
    plane.TurnControl(1.0f);
    // Kept before the step, which leaves 0.98 of it.
    const float yawFed = plane.yaw;
    run();
    const Vector3 up = plane.mainRot * Vector3::up();
    const Vector3 forward = plane.mainRot * Vector3::forward();
    EXPECT_GT(up.x, 0.0f);      // banked to the right
    EXPECT_GT(forward.x, 0.0f); // turned to the right
    // The yaw rate dies away by the step length unless it is fed again.
    EXPECT_NEAR(plane.yaw, yawFed * (1.0f - Frame), 1e-7f);
}

TEST(FlightStep, StickInputBlendsIntoTheRates) {
    // Both rates move toward stick x gain by a share of the gap. For roll the share is the frame
    // time: from 1.5 toward 3 it reaches 1.53. For pitch it is also scaled by VelocitySpeed / 80,
    // a half at 40. While landing, roll input is ignored and pitch answers only above take-off
    // speed.
    struct Case {
        const char* label;
        bool landing;
        bool simple;
        float velocitySpeed;
        Vector2 axis;
        float roll; // expected, from a start of roll 1.5 and pitch 0
        float pitch;
    };
    // Sensitivity 1 with normal pitch: SpeedRoll 3, SpeedPitch -2; frame time 0.02; SpeedTakeoff 40.
    const Case cases[] = {
        {"full authority", false, false, 80.0f, {1.0f, 1.0f}, 1.5f + (3.0f - 1.5f) * 0.02f, -2.0f * 0.02f},
        {"half authority in pitch",
         false,
         false,
         40.0f,
         {1.0f, 1.0f},
         1.5f + (3.0f - 1.5f) * 0.02f,
         -2.0f * 0.01f},
        {"inputs clamped", false, false, 80.0f, {5.0f, -5.0f}, 1.5f + (6.0f - 1.5f) * 0.02f, 2.0f * 0.02f},
        {"simple control limits pitch like roll",
         false,
         true,
         80.0f,
         {5.0f, 5.0f},
         1.5f + (6.0f - 1.5f) * 0.02f,
         -4.0f * 0.02f},
        {"landing slow", true, false, 40.0f, {1.0f, 1.0f}, 1.5f, 0.0f},
        {"landing above take-off speed", true, false, 60.0f, {1.0f, 1.0f}, 1.5f, -2.0f * 0.75f * 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FlightFixture f;
        f.store.setFloat("Sensivity", 1.0f);
        f.store.setInt("axis", -1);
        FlightSystem& plane = f.aircraft();
        f.run(); // sets the frame time
        // Set after run(), because activation clears IsLanding and the step overwrites
        // VelocitySpeed.
        plane.IsLanding = c.landing;
        plane.SimpleControl = c.simple;
        plane.VelocitySpeed = c.velocitySpeed;
        // Starting away from 0 tells a blend from a plain replacement of the rate.
        plane.roll = 1.5f;
        plane.pitch = 0.0f;
        // Input is limited to 2 for roll and 1 for pitch, so a roll input of 5 aims at 2 x 3 = 6.
        // Simple control raises the pitch limit to that of roll, which gives 2 x -2 = -4.
        plane.AxisControl(c.axis);
        EXPECT_NEAR(plane.roll, c.roll, 1e-6f);
        EXPECT_NEAR(plane.pitch, c.pitch, 1e-6f);
        if (c.simple) {
            EXPECT_FLOAT_EQ(plane.LimitAxisControl.y, plane.LimitAxisControl.x);
        }
    }
}

TEST(FlightStep, SimpleControlPullsFlaggedAnglesTowardOneDegree) {
    for (bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "roll fixed" : "roll free");
        FlightFixture f;
        FlightSystem& plane = f.aircraft({.rotation = Quaternion::euler(0.0f, 0.0f, 30.0f)});
        // At twice the take-off speed the nose does not drop, so that effect cannot disturb the
        // angles.
        plane.Speed = 40.0f;
        plane.VelocitySpeed = 80.0f;
        plane.SimpleControl = true;
        plane.FixedZ = fixed;
        f.run();
        // The first step closes 0.04 of the gap to 1 degree: 30 - 29 x 0.04 = 28.84. After 300
        // more steps the gap has practically gone.
        const float afterOne = plane.mainRot.eulerAngles().z;
        f.run(300);
        const float later = plane.mainRot.eulerAngles().z;
        if (fixed) {
            EXPECT_LT(afterOne, 30.0f);
            EXPECT_GT(afterOne, 28.0f); // a blend of 2 x the step length per step, not a snap
            EXPECT_NEAR(later, 1.0f, 0.05f);
        } else {
            EXPECT_NEAR(afterOne, 30.0f, 1e-3f);
            EXPECT_NEAR(later, 30.0f, 1e-3f);
        }
    }
}

struct SinkCase {
    const char* label;
    float velocitySpeed;
    float noseDown; // body pitch, degrees; 90 points straight down
    float startSink;
    // At take-off speed n is 0.5. In level flight a is -0.5, so the factor is 0 and the sink
    // holds; straight down a is 1 - 0.5 and the factor becomes 1. A negative factor reduces the
    // sink.
    float factor; // (1 - n) + a for that speed and attitude
};

TEST(FlightSink, OneStepOfSink) {
    // SpeedTakeoff 40. n = VelocitySpeed / 80; a = dot(down, nose + 0.5 up).
    const SinkCase cases[] = {
        {"take-off speed, level: unchanged", 40.0f, 0.0f, -5.0f, 0.0f},
        {"take-off speed, straight down: one g", 40.0f, 90.0f, -5.0f, 1.0f},
        {"twice take-off speed, level: recovers", 80.0f, 0.0f, -5.0f, -0.5f},
        {"twice take-off speed, straight up: recovers faster", 80.0f, -90.0f, -5.0f, -1.5f},
        {"stalled: sinks", 0.0f, 0.0f, 0.0f, 0.5f},
        {"recovery stops at zero", 80.0f, 0.0f, -0.05f, -0.5f},
    };
    for (const SinkCase& c : cases) {
        SCOPED_TRACE(c.label);
        FlightFixture f;
        FlightSystem& plane = f.aircraft({.rotation = Quaternion::euler(c.noseDown, 0.0f, 0.0f)});
        plane.Speed = c.velocitySpeed / 2.0f;
        plane.VelocitySpeed = c.velocitySpeed;
        plane.gravityVelocity = c.startSink;
        f.run();
        // The sink is capped at 0: from -0.05 a recovery of 0.02 x 9.81 x 0.5 = 0.0981 would pass
        // it.
        EXPECT_NEAR(plane.gravityVelocity, std::min(0.0f, c.startSink + Frame * -9.81f * c.factor), 1e-5f);
    }
}

TEST_F(FlightTest, FastLevelFlightRecoversToNoSink) {
    FlightSystem& plane = aircraft();
    plane.Speed = 40.0f;
    plane.VelocitySpeed = 80.0f;
    plane.gravityVelocity = -5.0f;
    float previous = plane.gravityVelocity;
    // A step recovers 0.0981, so -5 is gone after 51 steps and 60 are enough. The cap ends on
    // exactly 0, which allows the exact comparison after the loop.
    for (int i = 0; i < 60; ++i) {
        run();
        EXPECT_LE(plane.gravityVelocity, 0.0f);
        EXPECT_GE(plane.gravityVelocity, previous);
        previous = plane.gravityVelocity;
    }
    EXPECT_EQ(plane.gravityVelocity, 0.0f);
}

TEST_F(FlightTest, NoSinkWithoutGravity) {
    // Straight down is the attitude with the strongest sink, and even there none builds up while
    // the body's gravity is off.
    FlightSystem& plane = aircraft({.gravity = false, .rotation = Quaternion::euler(90.0f, 0.0f, 0.0f)});
    run(10);
    EXPECT_EQ(plane.gravityVelocity, 0.0f);
}

TEST(FlightSink, SinkSpeedNeverTurnsPositive) {
    for (float speed : {0.0f, 20.0f, 40.0f, 60.0f})
        for (float noseDown : {-90.0f, -45.0f, 0.0f, 45.0f, 89.0f}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << ", nose down " << noseDown);
            FlightFixture f;
            FlightSystem& plane = f.aircraft({.rotation = Quaternion::euler(noseDown, 0.0f, 0.0f)});
            plane.Speed = speed;
            plane.VelocitySpeed = 2.0f * speed;
            // Remembers whether the aircraft sank at some point; a sink stuck at 0 would pass the
            // assertion in the loop.
            float lowest = 0.0f;
            for (int i = 0; i < 50; ++i) {
                f.run();
                ASSERT_LE(plane.gravityVelocity, 0.0f) << "step " << i;
                lowest = std::min(lowest, plane.gravityVelocity);
            }
            // Where the first step already sinks (slow, or nose down), the aircraft does sink.
            const float n = std::min(1.0f, 2.0f * speed / 80.0f);
            // A stalled aircraft has no direction of flight: only the half g of "up" counts.
            const float along = speed > 0.0f ? std::sin(noseDown * engine::mathf::Deg2Rad) : 0.0f;
            const float factor = (1.0f - n) + along - 0.5f;
            // Cases around 0 are left out because rounding decides them: speed 20 in level flight
            // gives 0.5 + 0 - 0.5 = 0. At 45 degrees nose down the same speed gives 0.71 and has
            // to sink.
            if (factor > 0.05f) {
                EXPECT_LT(lowest, 0.0f);
            }
        }
}

TEST(FlightAutopilot, TurnsTowardTheGoal) {
    struct Case {
        const char* label;
        Vector3 goal;
        // A goal ahead is approached directly: a fifth of (100, 0, 100) is (20, 0, 20). Otherwise
        // the goal's direction is used, its sideways part cut to 0.3 and its backward part
        // mirrored forward, so 90 degrees right gives 0.3 x 0.2 = 0.06. Straight behind offers no
        // side to turn to, and an upward 0.5 takes its place.
        Vector3 aim; // the smoothed aim point after one step, from the aircraft's own position
        // Turn rate: 0.1 for a goal ahead, otherwise 0.05. Times 10 x Frame, the body covers 2 or
        // 1 percent of the turn in a step.
        float k;
    };
    // DampingTarget 10 x step 0.02: the aim point moves a fifth of the way per step.
    const Case cases[] = {
        {"90 degrees right", {100.0f, 0.0f, 0.0f}, {0.06f, 0.0f, 0.0f}, 0.05f},
        {"90 degrees left", {-100.0f, 0.0f, 0.0f}, {-0.06f, 0.0f, 0.0f}, 0.05f},
        {"ahead and right", {100.0f, 0.0f, 100.0f}, {20.0f, 0.0f, 20.0f}, 0.1f},
        {"behind and left",
         {-100.0f, 0.0f, -100.0f},
         {-0.3f * 0.2f * std::sqrt(0.5f), 0.0f, 0.2f * std::sqrt(0.5f)},
         0.05f},
        {"straight behind pulls up", {0.0f, 0.0f, -100.0f}, {0.0f, 0.1f, 0.2f}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FlightFixture f;
        f.store.setFloat("Sensivity", 1.0f); // SpeedRoll 3
        FlightSystem& plane = f.aircraft({.name = "Enemy1", .tag = "Enemy", .gravity = false});
        plane.AutoPilot = true;
        plane.FollowTarget = true;
        plane.PositionTarget = c.goal;
        f.run();

        EXPECT_TRUE(Vector3::approximatelyEqual(plane.positionTarget, c.aim, 1e-4f)) << plane.positionTarget;
        const Quaternion wanted = Quaternion::lookRotation(c.aim);
        // mainRot takes the wanted rotation at once; the body is what turns gradually.
        EXPECT_TRUE(Quaternion::approximatelyEqual(plane.mainRot, wanted));
        // An aim fully to the right gives 1 x -150 x 3 x 0.02 = -9 degrees. The bank is multiplied
        // on the right of the turn below, so it acts about the aircraft's own nose axis.
        const float bank = c.aim.normalized().x * -150.0f * 3.0f * Frame;
        const Quaternion expected = Quaternion::lerp(Quaternion::identity(), wanted, c.k * 10.0f * Frame) *
                                    Quaternion::angleAxis(bank, Vector3::forward());
        const Quaternion body = bodyOf(plane).rotation();
        EXPECT_TRUE(Quaternion::approximatelyEqual(body, expected, 1e-2f)) << body << " " << expected;
        // It banks into the turn: the top of the aircraft leans toward the goal's side.
        if (c.goal.x != 0.0f) {
            EXPECT_EQ((body * Vector3::up()).x > 0.0f, c.goal.x > 0.0f);
        }
    }
}

TEST_F(FlightTest, AutopilotWithoutFollowingKeepsItsHeading) {
    const Quaternion heading = Quaternion::euler(0.0f, 60.0f, 0.0f);
    FlightSystem& plane = aircraft({.name = "Enemy1", .tag = "Enemy", .gravity = false, .rotation = heading});
    plane.AutoPilot = true;
    // The goal lies off the heading, so the nose would swing if it were followed while
    // FollowTarget is off.
    plane.PositionTarget = {500.0f, 0.0f, 0.0f};
    run(10);
    EXPECT_TRUE(Quaternion::approximatelyEqual(bodyOf(plane).rotation(), heading));
    // The first step begins with VelocitySpeed 0, which in manual flight would tip the nose by
    // half a degree.
    EXPECT_TRUE(Quaternion::approximatelyEqual(plane.mainRot, heading)); // no nose drop either
    EXPECT_TRUE(
        Vector3::approximatelyEqual(bodyOf(plane).velocity(), heading * Vector3::forward() * 100.0f, 1e-3f));
}

} // namespace
