/*
 * Pins down the conventions and edge cases of the math types: a left-handed frame with x right, y
 * up and z forward, angles in degrees, and Euler turns applied as roll, pitch, yaw. Most tests run
 * a table of inputs with worked answers, and SCOPED_TRACE names the failing row. Rotations are
 * mostly compared by the angle between them, since the same rotation can have different numbers.
 * Exact comparison is used where a result should be a given value, such as a clamped end or a
 * fallback. The tests share no state, and the random sweep starts from a fixed seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

using namespace engine;

namespace {

::testing::AssertionResult vecNear(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
    // The distance between the two points is compared, so the tolerance covers the three
    // components together.
    if ((actual - expected).length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

::testing::AssertionResult sameRotation(const Quaternion& actual, const Quaternion& expected,
                                        float degrees = 1e-3f) {
    // The tolerance is an angle in degrees. Comparing components would reject q against -q, which
    // turn a vector the same way.
    if (Quaternion::approximatelyEqual(actual, expected, degrees)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                         << Quaternion::angle(actual, expected) << " degrees";
}

float quatLength(const Quaternion& q) { return std::sqrt(Quaternion::dot(q, q)); }

// The upper end is excluded: a full turn has to be reported as 0, not 360.
bool inTurn(float deg) { return deg >= 0.0f && deg < 360.0f; }

// Small deterministic generator so sweeps are reproducible.
struct Lcg {
    std::uint32_t s = 12345u;
    float next(float lo, float hi) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The upper 24 bits
        // fit a float exactly, so the fraction runs from 0 up to just below 1.
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Frame and rotation conventions

TEST(MathConventions, PositiveAnglesFollowTheLeftHandRule) {
    struct Case {
        const char* what;
        Vector3 euler;
        Vector3 in;
        Vector3 expected;
    };
    // Each row moves one axis onto another, so a wrong sign gives the opposite direction and an
    // error of length 2, far outside the tolerance.
    const Case cases[] = {
        {"yaw +90: forward -> right", {0, 90, 0}, Vector3::forward(), Vector3::right()},
        {"yaw -90: forward -> left", {0, -90, 0}, Vector3::forward(), Vector3::left()},
        {"yaw 180: forward -> back", {0, 180, 0}, Vector3::forward(), Vector3::back()},
        {"yaw +90: right -> back", {0, 90, 0}, Vector3::right(), Vector3::back()},
        {"pitch +90: forward -> down", {90, 0, 0}, Vector3::forward(), Vector3::down()},
        {"pitch -90: forward -> up", {-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {"pitch +90: up -> forward", {90, 0, 0}, Vector3::up(), Vector3::forward()},
        {"roll +90: up -> left", {0, 0, 90}, Vector3::up(), Vector3::left()},
        {"roll +90: right -> up", {0, 0, 90}, Vector3::right(), Vector3::up()},
        {"roll -90: up -> right", {0, 0, -90}, Vector3::up(), Vector3::right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(vecNear(Quaternion::euler(c.euler) * c.in, c.expected));
    }
    // The same turns through angleAxis about the frame's axes.
    EXPECT_TRUE(vecNear(Quaternion::angleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
    // These repeat three rows of the table, so euler and angleAxis cannot disagree about the
    // direction of a turn without one of them failing.
    EXPECT_TRUE(vecNear(Quaternion::angleAxis(90, Vector3::right()) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(vecNear(Quaternion::angleAxis(90, Vector3::forward()) * Vector3::up(), Vector3::left()));
}

TEST(MathConventions, CrossProductAndSignedAngleAgreeWithYaw) {
    // The three axis products go round in a cycle: right, up, forward. Swapping two operands would
    // flip the result, so these lines also fix the operand order.
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(-3, 6, -3));
    // A positive yaw is a positive signed angle about up.
    const Vector3 turned = Quaternion::euler(0, 35, 0) * Vector3::forward();
    // The axis decides the sign. Exchanging the two directions with the same axis must give the
    // same size with the opposite sign.
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), turned, Vector3::up()), 35.0f, 1e-3f);
    EXPECT_NEAR(Vector3::signedAngle(turned, Vector3::forward(), Vector3::up()), -35.0f, 1e-3f);
}

TEST(MathConventions, EulerAppliesRollThenPitchThenYaw) {
    // Hand-worked cases where any other order gives a different answer.
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 expected;
    };
    const Case worked[] = {
        {{90, 90, 0}, Vector3::forward(), Vector3::down()}, // pitch to down, yaw leaves down alone
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},   // roll up to left, yaw left to forward
        {{90, 0, 90}, Vector3::up(), Vector3::left()},      // roll up to left, pitch leaves left alone
        {{90, 90, 90}, Vector3::up(), Vector3::forward()},  // left, left, forward
    };
    for (const Case& c : worked) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler << " of " << c.in);
        EXPECT_TRUE(vecNear(Quaternion::euler(c.euler) * c.in, c.expected));
    }

    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 35}, {80, -60, 200}, {10, 0, 0}, {0, 0, 10}};
    const Vector3 probes[] = {Vector3::forward(), Vector3::up(), Vector3(0.3f, -0.7f, 0.2f)};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(::testing::Message() << "euler " << e);
        // The vector holds pitch in x, yaw in y and roll in z, so the roll about forward takes its
        // angle from z.
        const Quaternion roll = Quaternion::angleAxis(e.z, Vector3::forward());
        const Quaternion pitch = Quaternion::angleAxis(e.x, Vector3::right());
        const Quaternion yaw = Quaternion::angleAxis(e.y, Vector3::up());
        // In a product the right operand acts first, so yaw * pitch * roll rolls, then pitches,
        // then yaws. The probe loop below confirms this by turning a vector in three separate
        // steps.
        EXPECT_TRUE(sameRotation(Quaternion::euler(e), yaw * pitch * roll));
        EXPECT_TRUE(sameRotation(Quaternion::euler(e.x, e.y, e.z), Quaternion::euler(e)));
        for (const Vector3& v : probes) {
            EXPECT_TRUE(vecNear(Quaternion::euler(e) * v, yaw * (pitch * (roll * v))));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Euler read-back

TEST(MathEuler, ReadsBackCanonicalAnglesInOneTurn) {
    struct Case {
        Vector3 in;
        Vector3 expected;
    };
    // Each expected row is the input brought into one turn: 725 - 720 = 5 for the yaw and -400 +
    // 720 = 320 for the roll. The inputs keep their pitch within a quarter turn of level, since
    // beyond that other angles describe the same rotation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, 725, -400}, {10, 5, 320}},
        {{45, 359.5f, 1}, {45, 359.5f, 1}},
        {{-89, 180, 90}, {271, 180, 90}},
        // Looking straight down or up: the heading is all yaw and roll is 0. Straight down the roll turns
        // against the yaw, straight up with it.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 100, 0}, {270, 100, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{450, -30, 0}, {90, 330, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in);
        // At the poles only one combination of yaw and roll can be recovered: for yaw 30 and roll
        // 20 it is 30 - 20 = 10 looking down and 30 + 20 = 50 looking up.
        const Vector3 out = Quaternion::euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(inTurn(out[i])) << out;
            // The difference is taken around the circle, so 359.999 read back for an expected 0
            // counts as 0.001 off and not as almost a full turn.
            EXPECT_NEAR(mathf::deltaAngle(out[i], c.expected[i]), 0.0f, 2e-3f) << out;
        }
    }
}

TEST(MathEuler, RoundTripRebuildsTheSameRotation) {
    std::vector<Vector3> table = {
        {0, 0, 0},         {10, 20, 30},     {-10, -20, -30},
        {370, 725, -400},  {180, 0, 0},      {0, 180, 0},
        {0, 0, 180},       {180, 180, 180},  {90, 30, 20},
        {-90, 30, 20},     {270, -45, 300},  {89.999f, 10, 20},
        {90.001f, 10, 20}, {-89.99f, 5, 5},  {89.9f, 200, 100},
        {-720, 1080, 45},  {359.999f, 0, 0}, {0.0001f, 0.0001f, -0.0001f},
    };
    // The grid adds pitches on, near and past the poles, such as 89.5, 90 and 135, and combines
    // each with several headings and rolls.
    for (float p : {-90.0f, -60.0f, 0.0f, 45.0f, 89.5f, 90.0f, 135.0f})
        for (float y : {-170.0f, 0.0f, 90.0f, 359.0f})
            for (float r : {-45.0f, 0.0f, 200.0f}) table.push_back({p, y, r});

    for (const Vector3& e : table) {
        SCOPED_TRACE(::testing::Message() << "euler " << e);
        const Quaternion q = Quaternion::euler(e);
        const Vector3 out = q.eulerAngles();
        EXPECT_TRUE(inTurn(out.x) && inTurn(out.y) && inTurn(out.z)) << out;
        // Rotations are compared, not angles, because the angles need not come back as given: a
        // pitch of 135 alone is the same rotation as (45, 180, 180).
        EXPECT_TRUE(sameRotation(Quaternion::euler(out), q)) << "read back " << out;
        // Reading back the rebuilt rotation gives the same angles again.
        const Vector3 again = Quaternion::euler(out).eulerAngles();
        EXPECT_TRUE(sameRotation(Quaternion::euler(again), q)) << "second read back " << again;
    }
}

TEST(MathEuler, RoundTripHoldsForArbitraryAndUnnormalisedRotations) {
    Lcg rng;
    for (int i = 0; i < 500; ++i) {
        const Vector3 axis(rng.next(-1, 1), rng.next(-1, 1), rng.next(-1, 1));
        // A very short axis has a poorly defined direction, so such draws are skipped. The random
        // sequence stays the same on every run, and so do the skipped rounds.
        if (axis.length() < 0.1f) continue;
        const Quaternion q = Quaternion::angleAxis(rng.next(-360, 360), axis);
        const float scale = rng.next(0.5f, 3.0f);
        // Scaling all four components leaves the rotation unchanged. eulerAngles has to cope with
        // the length itself, and its answer is compared with the unscaled q.
        const Quaternion scaled(q.x * scale, q.y * scale, q.z * scale, q.w * scale);
        const Vector3 out = scaled.eulerAngles();
        SCOPED_TRACE(::testing::Message() << "q " << q << " scale " << scale << " -> " << out);
        EXPECT_TRUE(inTurn(out.x) && inTurn(out.y) && inTurn(out.z));
        EXPECT_TRUE(sameRotation(Quaternion::euler(out), q));
    }
}

TEST(MathEuler, NearStraightDownRotationsStillRoundTrip) {
    // Rotations a hair away from the pole, built from axis turns so the noise is not Euler-shaped.
    for (float tilt : {1e-4f, 1e-3f, 0.01f, 0.1f}) {
        for (float heading : {0.0f, 33.0f, 190.0f}) {
            // With a tilt of 0.01 the pitch is 89.99 and the roll 0.07 degrees. This close to the
            // pole yaw and roll turn about nearly the same axis, so small rounding errors can move
            // both a lot while the rotation hardly changes. Only the rebuilt rotation is checked.
            const Quaternion q = Quaternion::angleAxis(heading, Vector3::up()) *
                                 Quaternion::angleAxis(90.0f - tilt, Vector3::right()) *
                                 Quaternion::angleAxis(tilt * 7.0f, Vector3::forward());
            const Vector3 out = q.eulerAngles();
            SCOPED_TRACE(::testing::Message() << "tilt " << tilt << " heading " << heading << " -> " << out);
            EXPECT_TRUE(sameRotation(Quaternion::euler(out), q));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Quaternion

TEST(MathQuaternion, CompositionAppliesRightOperandFirst) {
    // Two quarter turns about different axes do not commute, so the two products send forward to
    // different places, and a swapped operand order cannot pass.
    const Quaternion a = Quaternion::euler(0, 90, 0);
    const Quaternion b = Quaternion::euler(90, 0, 0);
    // b pitches forward to down, then a's yaw leaves it down.
    EXPECT_TRUE(vecNear((a * b) * Vector3::forward(), Vector3::down()));
    // The other way round: yaw to right, pitch leaves right alone.
    EXPECT_TRUE(vecNear((b * a) * Vector3::forward(), Vector3::right()));
    const Vector3 v(0.2f, 0.5f, -0.9f);
    EXPECT_TRUE(vecNear((a * b) * v, a * (b * v)));
}

TEST(MathQuaternion, InverseUndoesAndNormalisedHasUnitLength) {
    const Quaternion q = Quaternion::euler(25, -70, 140);
    EXPECT_TRUE(sameRotation(Quaternion::inverse(q) * q, Quaternion::identity()));
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(vecNear(Quaternion::inverse(q) * (q * v), v, 1e-4f));
    // The inverse of a scaled quaternion is still the opposite rotation.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    // Doubling the components also changes the length of the inverse, so it is normalised before
    // being compared as a rotation.
    EXPECT_TRUE(sameRotation(Quaternion::inverse(scaled).normalized(), Quaternion::inverse(q)));
    EXPECT_NEAR(quatLength(scaled.normalized()), 1.0f, 1e-6f);
    // Four zeros have no direction to scale up; the agreed answer is no rotation, which avoids
    // dividing by zero.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

TEST(MathQuaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 10, 0), Quaternion::euler(0, 40, 0)), 30.0f, 1e-3f);
    // A yaw of 350 is only 10 degrees from no turn the other way round; the angle between
    // rotations is the short one and at most 180.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 350, 0)), 10.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(180, 0, 0)), 180.0f, 1e-3f);
    // Small angles keep their precision.
    const Quaternion tiny = Quaternion::angleAxis(0.01f, Vector3(1, 1, 0));
    // A plain arc cosine would fail here: the cosine of half of 0.01 degrees differs from 1 by
    // about 4e-9, less than a float can hold near 1, and the angle would come out as 0.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), tiny), 0.01f, 1e-5f);
    // The default tolerance has to be tighter than 0.01 degrees, while the next line widens it to
    // 0.02 and passes.
    EXPECT_FALSE(Quaternion::approximatelyEqual(Quaternion::identity(), tiny));
    EXPECT_TRUE(Quaternion::approximatelyEqual(Quaternion::identity(), tiny, 0.02f));
    // q and -q are the same rotation, but not equal as numbers.
    const Quaternion q = Quaternion::euler(10, 20, 30);
    const Quaternion neg(-q.x, -q.y, -q.z, -q.w);
    EXPECT_TRUE(Quaternion::approximatelyEqual(q, neg));
    // The inequality operator looks at the numbers, so code that wants to know whether two
    // rotations match has to use approximatelyEqual.
    EXPECT_NE(q, neg);
    EXPECT_EQ(q, Quaternion::euler(10, 20, 30));
}

TEST(MathQuaternion, LerpTakesTheShorterArcAndStaysNormalised) {
    const Quaternion a = Quaternion::identity();
    // Yaw 270 is stored on the far side of the sphere from identity (dot < 0): the short way is -90.
    const Quaternion b = Quaternion::euler(0, 270, 0);
    // The rest of the test depends on this. If euler returned the other sign, the blends would
    // take the short way without having to choose it.
    ASSERT_LT(Quaternion::dot(a, b), 0.0f);
    const Quaternion bNeg(-b.x, -b.y, -b.z, -b.w);
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        SCOPED_TRACE(::testing::Message() << "t " << t);
        // lerp and slerp have to meet the same bounds: unit length, and no more than the 90
        // degrees of the short arc from either end.
        for (const Quaternion& m : {Quaternion::lerp(a, b, t), Quaternion::slerp(a, b, t)}) {
            EXPECT_NEAR(quatLength(m), 1.0f, 1e-5f);
            EXPECT_LE(Quaternion::angle(a, m), 90.0f + 1e-3f);
            EXPECT_LE(Quaternion::angle(m, b), 90.0f + 1e-3f);
            // Turning towards the left, never through the right.
            EXPECT_LT((m * Vector3::forward()).x, 0.0f);
        }
        // Negating one end must not alter the path, since b and bNeg are the same rotation.
        EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, t), Quaternion::lerp(a, bNeg, t)));
    }
    // Halfway both blends meet at the same place by symmetry, -45 of the -90 degrees; at other
    // factors their speeds may differ.
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, 0.5f), Quaternion::euler(0, -45, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, -45, 0)));
}

TEST(MathQuaternion, BlendsClampTheirFactor) {
    const Quaternion a = Quaternion::euler(10, 20, 30);
    const Quaternion b = Quaternion::euler(-40, 100, 5);
    // A factor below 0 gives the first end and one above 1 the second, so a blend driven past its
    // end time stops there.
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, -1.0f), a));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, -1.0f), a));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 2.0f), b));
}

TEST(MathQuaternion, SlerpTurnsAtConstantSpeed) {
    const Quaternion a = Quaternion::euler(0, 0, 0);
    const Quaternion b = Quaternion::euler(0, 160, 0);
    // The total is measured instead of written as 160, so each step is checked as a share of it:
    // at 0.3 the turn is 48 degrees.
    const float total = Quaternion::angle(a, b);
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
        EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, b, t)), total * t, 1e-2f) << "t " << t;
    }
    // Nearly equal rotations do not blow up.
    const Quaternion c = Quaternion::euler(0, 0.001f, 0);
    // The usual slerp formula divides by the sine of the angle, which is almost 0 here. The unit
    // length check would catch an infinite or undefined result.
    const Quaternion m = Quaternion::slerp(a, c, 0.5f);
    EXPECT_NEAR(quatLength(m), 1.0f, 1e-6f);
    EXPECT_TRUE(sameRotation(m, a, 0.002f));
}

TEST(MathQuaternion, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0, 90, 0);
    const Quaternion step = Quaternion::rotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quaternion::angle(from, step), 30.0f, 1e-2f);
    // Checking the remaining 60 degrees as well proves that the step lies on the way to the
    // target; a 30 degree turn about another axis would pass the first check only.
    EXPECT_NEAR(Quaternion::angle(step, to), 60.0f, 1e-2f);
    // A limit larger than the gap ends on the target. With start and target equal there is no
    // angle left to divide by, and the target must still come back.
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(from, to, 500.0f), to));
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(to, to, 5.0f), to));
}

TEST(MathQuaternion, FromToRotationMapsDirections) {
    struct Case {
        Vector3 from, to;
    };
    // The lengths differ on purpose, as only directions count. The last three rows are exact
    // opposites, where the cross product is zero and gives no axis, so one has to be chosen.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
        {Vector3::up(), Vector3::up() * 5.0f},  {Vector3::forward(), Vector3::back()},
        {Vector3::up(), Vector3::down()},       {Vector3(1, 1, 1), Vector3(-1, -1, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        EXPECT_NEAR(quatLength(q), 1.0f, 1e-5f);
        EXPECT_TRUE(vecNear(q * c.from.normalized(), c.to.normalized()));
        // The turn is no larger than the angle between the directions, which rules out extra twist
        // about the target. Opposite directions must give 180 degrees.
        EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), Vector3::angle(c.from, c.to), 1e-2f);
    }
    // A zero vector has no direction to turn from, and the result is no rotation.
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(MathQuaternion, LookRotationPointsForwardAndKeepsUpClose) {
    struct Case {
        Vector3 forward, up;
    };
    // Several of these up vectors are not at right angles to forward. For forward with up (0, 1,
    // 1), removing the forward part leaves (0, 1, 0).
    const Case cases[] = {
        {Vector3::forward(), Vector3::up()},         {Vector3::right(), Vector3::up()},
        {Vector3(1, 1, 0), Vector3::up()},           {Vector3(-3, -2, 5), Vector3::up()},
        {Vector3::forward(), Vector3::right()},      {Vector3::forward(), Vector3(0, 1, 1)},
        {Vector3(0.2f, 0.1f, -1), Vector3(1, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << c.forward << " up " << c.up);
        const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        const Vector3 f = c.forward.normalized();
        EXPECT_NEAR(quatLength(q), 1.0f, 1e-5f);
        // Forward is met exactly, whatever the up vector; up gives way when the two are not at
        // right angles.
        EXPECT_TRUE(vecNear(q * Vector3::forward(), f));
        // The rotated up is the wanted up with its forward part removed.
        EXPECT_TRUE(vecNear(q * Vector3::up(), Vector3::projectOnPlane(c.up, f).normalized()));
    }
    // Up is optional and means world up: a pitch-and-yaw rotation is recovered exactly.
    const Quaternion py = Quaternion::euler(20, 30, 0);
    // This works because py has no roll. A rolled rotation would lose its roll, as the forward
    // direction alone does not carry it.
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(py * Vector3::forward()), py));
    // Rolled up vector: forward along z, up along right is a roll of -90.
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::euler(0, 0, -90)));
}

TEST(MathQuaternion, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
    // Forward lies along up, so nothing is left of up once its forward part is removed, and the
    // roll is free. Looking the right way, unit length and a repeatable answer are all that is
    // required.
    for (const Vector3& f : {Vector3::up(), Vector3::down(), Vector3(0, 3, 0)}) {
        SCOPED_TRACE(::testing::Message() << "forward " << f);
        const Quaternion q = Quaternion::lookRotation(f, Vector3::up());
        EXPECT_NEAR(quatLength(q), 1.0f, 1e-5f);
        EXPECT_TRUE(vecNear(q * Vector3::forward(), f.normalized()));
        // Same input, same answer.
        EXPECT_EQ(q, Quaternion::lookRotation(f, Vector3::up()));
    }
    // A zero up still gives a rotation that looks the right way.
    const Quaternion q = Quaternion::lookRotation(Vector3::right(), Vector3::zero());
    EXPECT_TRUE(vecNear(q * Vector3::forward(), Vector3::right()));
}

// ---------------------------------------------------------------------------------------------------------
// Vectors

TEST(MathVector, NormalisingTinyVectorsGivesZero) {
    struct Case {
        Vector3 in;
        Vector3 expected;
    };
    // The limit lies between 1e-5 and 2e-5 in length. It applies to the whole vector: three
    // components of 5e-6 have a length of about 8.7e-6 and give zero.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{1e-5f, 0, 0}, {0, 0, 0}},
        {{0, -1e-6f, 0}, {0, 0, 0}},  {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}},
        {{2e-5f, 0, 0}, {1, 0, 0}},   {{0, 0, -3}, {0, 0, -1}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "normalise " << c.in);
        EXPECT_TRUE(vecNear(c.in.normalized(), c.expected, 1e-6f));
        Vector3 v = c.in;
        v.normalize();
        // The version that changes the vector in place must agree exactly with the one that
        // returns a copy, including the zero result for tiny vectors.
        EXPECT_EQ(v, c.in.normalized());
        // The same rule in two dimensions (every case's x, y part follows it too).
        EXPECT_TRUE(Vector2::approximatelyEqual(Vector2(c.in.x, c.in.y).normalized(),
                                                Vector2(c.expected.x, c.expected.y), 1e-6f));
    }
    EXPECT_EQ(Vector2(1e-5f, 0).normalized(), Vector2::zero());
    EXPECT_TRUE(Vector2::approximatelyEqual(Vector2(0, 2e-5f).normalized(), Vector2(0, 1)));
}

TEST(MathVector, LinearBlendsClampTheirFactor) {
    const Vector3 a(1, 2, 3), b(5, -2, 7);
    EXPECT_EQ(Vector3::lerp(a, b, -0.5f), a);
    EXPECT_EQ(Vector3::lerp(a, b, 1.5f), b);
    // A quarter of the difference (4, -4, 4) is added to a, giving (2, 1, 4). The unclamped blend
    // at 1.5 goes past b, to (7, -4, 9).
    EXPECT_TRUE(vecNear(Vector3::lerp(a, b, 0.25f), Vector3(2, 1, 4)));
    EXPECT_TRUE(vecNear(Vector3::lerpUnclamped(a, b, 1.5f), Vector3(7, -4, 9)));
    const Vector2 c(0, 10), d(10, 0);
    EXPECT_EQ(Vector2::lerp(c, d, -3.0f), c);
    EXPECT_EQ(Vector2::lerp(c, d, 3.0f), d);
    EXPECT_EQ(Vector2::lerp(c, d, 0.5f), Vector2(5, 5));
}

TEST(MathVector, SphericalBlendInterpolatesAngleAndLength) {
    const Vector3 a(1, 0, 0), b(0, 0, 2);
    // Length and direction are blended separately: halfway from 1 to 2 is 1.5, and halfway through
    // the right angle is 45 degrees. A straight blend would give (0.5, 0, 1), which is shorter.
    const Vector3 mid = Vector3::slerp(a, b, 0.5f);
    EXPECT_NEAR(mid.length(), 1.5f, 1e-5f);
    EXPECT_NEAR(Vector3::angle(mid, a), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::angle(mid, b), 45.0f, 1e-3f);
    const Vector3 quarter = Vector3::slerp(a, b, 0.25f);
    EXPECT_NEAR(quarter.length(), 1.25f, 1e-5f);
    EXPECT_NEAR(Vector3::angle(quarter, a), 22.5f, 1e-3f);
    // Clamped at both ends.
    EXPECT_TRUE(vecNear(Vector3::slerp(a, b, -1.0f), a));
    EXPECT_TRUE(vecNear(Vector3::slerp(a, b, 2.0f), b));
    // A zero end falls back to the straight blend.
    EXPECT_TRUE(vecNear(Vector3::slerp(Vector3::zero(), b, 0.5f), Vector3(0, 0, 1)));
    // Opposite directions still turn through a right angle halfway.
    const Vector3 opp = Vector3::slerp(Vector3(2, 0, 0), Vector3(-4, 0, 0), 0.5f);
    // The length runs from 2 to 4, so it is 3 halfway. Many planes contain two opposite
    // directions, so only the angle to the start is fixed, not the side it turns to.
    EXPECT_NEAR(opp.length(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::angle(opp, Vector3::right()), 90.0f, 1e-3f);
}

TEST(MathVector, ReflectProjectAndAngle) {
    struct Case {
        Vector3 in, normal, expected;
    };
    // In the last row the part along the normal is (0.5, 0.5, 0), and taking it away twice from
    // (3, -2, 5) leaves (2, -3, 5). The normals all have unit length.
    const Case reflections[] = {
        {{1, -1, 0}, Vector3::up(), {1, 1, 0}},
        {Vector3::forward(), Vector3::back(), Vector3::back()},
        {Vector3::right(), Vector3::up(), Vector3::right()},
        {{3, -2, 5}, Vector3(1, 1, 0).normalized(), {2, -3, 5}},
    };
    for (const Case& c : reflections) {
        EXPECT_TRUE(vecNear(Vector3::reflect(c.in, c.normal), c.expected))
            << "reflect " << c.in << " on " << c.normal;
    }
    const Vector3 v(3, 4, 5);
    // The axis has length 2 on purpose: the projection must not depend on it. The two results add
    // up to v again.
    EXPECT_TRUE(vecNear(Vector3::project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    EXPECT_TRUE(vecNear(Vector3::projectOnPlane(v, Vector3(0, 2, 0)), Vector3(3, 0, 5)));
    EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());

    EXPECT_NEAR(Vector3::angle(Vector3::forward(), Vector3(1, 0, 1)), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::angle(Vector3::forward(), Vector3(0, 0, -3)), 180.0f, 1e-4f);
    // Here too the cosine rounds to 1 in a float, so the angle must be found in a way that keeps
    // small values.
    EXPECT_NEAR(Vector3::angle(Vector3::right(), Vector3(1, 1e-4f, 0)), 1e-4f * mathf::Rad2Deg, 1e-6f);
    // With a zero vector there is no angle to measure, and 0 is returned instead of an undefined
    // number.
    EXPECT_EQ(Vector3::angle(Vector3::zero(), Vector3::up()), 0.0f);
}

TEST(MathVector, ClampLengthMoveTowardsAndComponentWise) {
    // The length is 50, so the vector is scaled by 5 / 50. A vector already within the limit comes
    // back unchanged, as the next line shows.
    EXPECT_TRUE(vecNear(Vector3::clampLength(Vector3(0, 30, 40), 5.0f), Vector3(0, 3, 4)));
    EXPECT_EQ(Vector3::clampLength(Vector3(0, 3, 4), 6.0f), Vector3(0, 3, 4));
    EXPECT_TRUE(Vector2::approximatelyEqual(Vector2::clampLength(Vector2(6, 8), 1.0f), Vector2(0.6f, 0.8f)));

    EXPECT_TRUE(vecNear(Vector3::moveTowards(Vector3::zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0)));
    // The target is about 1.41 away, less than the step of 5, so the result is the target itself
    // and not a point beyond it.
    EXPECT_EQ(Vector3::moveTowards(Vector3::zero(), Vector3(1, 1, 0), 5.0f), Vector3(1, 1, 0));

    EXPECT_EQ(Vector3::scale(Vector3(1, 2, 3), Vector3(4, 5, -6)), Vector3(4, 10, -18));
    EXPECT_EQ(Vector3::min(Vector3(1, 5, -3), Vector3(2, 4, -6)), Vector3(1, 4, -6));
    EXPECT_EQ(Vector3::max(Vector3(1, 5, -3), Vector3(2, 4, -6)), Vector3(2, 5, -3));
    EXPECT_FLOAT_EQ(Vector3::distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);

    Vector3 v(1, 2, 3);
    v[1] = 7;
    EXPECT_EQ(v, Vector3(1, 7, 3));
    v += Vector3(1, 1, 1);
    v *= 2.0f;
    // (1, 7, 3) plus one in each component is (2, 8, 4), then doubled.
    EXPECT_EQ(v, Vector3(4, 16, 8));
    EXPECT_EQ(0.5f * v - v / 4.0f, Vector3(1, 4, 2));
}

// ---------------------------------------------------------------------------------------------------------
// Scalars

TEST(MathScalar, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float a, b, expected;
    };
    // The result lies above -180 and goes up to 180 inclusive: half a turn is +180 in either
    // direction, while 181 becomes -179.
    const Case cases[] = {
        {0, 90, 90},   {90, 0, -90},   {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, 540, 180},  {-720, 30, 30}, {0, -190, 170}, {45, 45, 0},
        {-10, 10, 20}, {720, 719, -1}, {0, 179, 179},  {0, 181, -179},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(mathf::deltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
    }
}

TEST(MathScalar, RepeatWrapsIntoHalfOpenRange) {
    struct Case {
        float t, length, expected;
    };
    // Negative values wrap upwards, so -10 gives 350. For -1e-9, adding 360 rounds to exactly 360
    // in a float, which is outside the range and has to become 0.
    const Case cases[] = {
        {370, 360, 10}, {-10, 360, 350}, {360, 360, 0},    {0, 360, 0},
        {-360, 360, 0}, {7.5f, 2.5f, 0}, {-1e-9f, 360, 0}, {1.25f, 1, 0.25f},
    };
    for (const Case& c : cases) {
        const float r = mathf::repeat(c.t, c.length);
        EXPECT_NEAR(r, c.expected, 1e-4f) << "repeat(" << c.t << ", " << c.length << ")";
        EXPECT_TRUE(r >= 0.0f && r < c.length) << r;
    }
}

TEST(MathScalar, BlendsAndClamps) {
    EXPECT_EQ(mathf::lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(mathf::lerp(2, 4, 2), 4.0f);
    EXPECT_EQ(mathf::lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(mathf::lerpUnclamped(2, 4, 2), 6.0f);
    EXPECT_EQ(mathf::inverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(mathf::inverseLerp(2, 4, 10), 1.0f);
    EXPECT_EQ(mathf::inverseLerp(2, 4, -10), 0.0f);
    // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25. A range of no width, as in the next
    // line, gives 0 and not a division by zero.
    EXPECT_EQ(mathf::inverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(mathf::inverseLerp(3, 3, 3), 0.0f);

    // Outside 0 to 1 the factor is clamped, so the ends are met exactly.
    EXPECT_EQ(mathf::smoothStep(10, 20, -1), 10.0f);
    EXPECT_EQ(mathf::smoothStep(10, 20, 2), 20.0f);
    EXPECT_FLOAT_EQ(mathf::smoothStep(10, 20, 0.5f), 15.0f);
    // Eased: slower than linear near the start.
    EXPECT_LT(mathf::smoothStep(0, 1, 0.1f), 0.1f);

    EXPECT_EQ(mathf::clamp(5, 0, 3), 3.0f);
    EXPECT_EQ(mathf::clamp(-5, 0, 3), 0.0f);
    EXPECT_EQ(mathf::clamp01(0.25f), 0.25f);
    EXPECT_EQ(mathf::clampInt(9, -2, 4), 4);
    EXPECT_EQ(mathf::clampInt(-9, -2, 4), -2);

    EXPECT_EQ(mathf::moveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(mathf::moveTowards(0, -10, 3), -3.0f);
    // One unit is left and the step is 3, so the value stops at 10 instead of going on to 12.
    EXPECT_EQ(mathf::moveTowards(9, 10, 3), 10.0f);

    // Zero counts as positive, so code that multiplies by the sign does not lose its value at 0.
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-0.001f), -1.0f);
    EXPECT_FLOAT_EQ(90.0f * mathf::Deg2Rad, mathf::Pi / 2.0f);
}

TEST(MathScalar, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 1e-7f));
    // Near zero a fixed smallest tolerance applies, between 7e-6 and 9e-6. For large values it
    // grows with them: at a million a gap of 0.5 is accepted and 2 is not.
    EXPECT_TRUE(mathf::approximately(0.0f, 7e-6f));
    EXPECT_FALSE(mathf::approximately(0.0f, 9e-6f));
    EXPECT_TRUE(mathf::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(mathf::approximately(1e6f, 1e6f + 2.0f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.001f));
}

// ---------------------------------------------------------------------------------------------------------
// Color and Rect

TEST(MathColor, BlendClampsAndOperatorsWorkPerChannel) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), -1), Color::black());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 3), Color::white());
    // Alpha is blended like the other channels, from 0 for clear to 1 for white.
    EXPECT_EQ(Color::lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0.25f, 0.5f));
    // Sums and products are not clamped: two opaque colours add up to an alpha of 2, so a caller
    // that needs 0 to 1 has to clamp.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(2.0f * Color::gray(), Color(1, 1, 1, 2));
    EXPECT_NE(Color::cyan(), Color::blue());
}

TEST(MathRect, ContainsIncludesMinimumEdgesOnly) {
    const Rect r(1, 2, 3, 4); // x 1..4, y 2..6
    struct Case {
        Vector2 p;
        bool inside;
    };
    // A point on the left or bottom edge is inside and one on the right or top edge is not, so of
    // two rectangles side by side only one contains a point on the shared edge.
    const Case cases[] = {
        {{1, 2}, true},      {{2.5f, 4}, true},   {{3.999f, 5.999f}, true}, {{4, 3}, false},
        {{2, 6}, false},     {{4, 6}, false},     {{0.999f, 3}, false},     {{2, 1.999f}, false},
        {{1, 5.999f}, true}, {{3.999f, 2}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;

    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(r.size(), Vector2(3, 4));
    // minMax takes two corners while the constructor takes a corner and a size: from (1, 2) to (4,
    // 6) the size is 3 by 4.
    EXPECT_EQ(Rect::minMax(1, 2, 4, 6), r);
}

TEST(MathRect, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.overlaps(Rect(1, 1, 2, 2)));
    // One rectangle lies wholly inside the other, so no edges cross. The next line swaps them to
    // show that the order does not matter.
    EXPECT_TRUE(r.overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(Rect(0.5f, 0.5f, 0.5f, 0.5f).overlaps(r));
    // A shared edge has no area, so neighbours laid side by side do not count as overlapping.
    EXPECT_FALSE(r.overlaps(Rect(2, 0, 1, 1)));  // touching edge
    EXPECT_FALSE(r.overlaps(Rect(0, -1, 2, 1))); // touching edge below
    EXPECT_FALSE(r.overlaps(Rect(5, 5, 1, 1)));
}
