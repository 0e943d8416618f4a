/*
 * Checks matrix entries and transformed points against numbers worked out by hand, then checks
 * that a camera's world-to-screen mapping agrees with the same matrices. The first group needs
 * nothing but the matrix and quaternion types. The second builds cameras in a fresh engine, fixes
 * the screen at 800 by 600, and compares worldToScreenPoint with a projection times view product
 * made from the camera's own fields. The conventions pinned here are left-handed axes with +z
 * forward, clip depth from -1 to 1, and screen pixels counted up from the bottom left.
 */
#include "platform/render/Matrix4.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

// Each failing component prints the whole vector, so one bad axis can be read together with the
// other two.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

TEST(Matrix4Test, PerspectiveMatchesHandComputedEntriesAndDepthRange) {
    // 90 degrees vertical: f = 1/tan(45) = 1; aspect 2 halves x.
    const Matrix4 p = Matrix4::perspective(90.0f, 2.0f, 1.0f, 101.0f);
    EXPECT_NEAR(p.at(0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(p.at(1, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(p.at(2, 2), 1.02f, 1e-6f);  // (101 + 1) / 100
    EXPECT_NEAR(p.at(2, 3), -2.02f, 1e-6f); // -2 * 101 * 1 / 100
    // The bottom row copies view-space z into w, so the later divide by w shrinks things with
    // distance. With +z forward this entry is +1.
    EXPECT_FLOAT_EQ(p.at(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(p.at(3, 3), 0.0f);
    EXPECT_FLOAT_EQ(p.at(0, 1), 0.0f);

    // Column-major storage, as GL reads it: element (row 2, column 3) is m[14].
    EXPECT_FLOAT_EQ(p.m[14], p.at(2, 3));

    // transform4 stops before the divide. Here x = 0.5 * 2 = 1, z = 1.02 * 4 - 2.02 = 2.06 and w =
    // 4; transformPoint then divides by w, giving 0.25, 0.25 and 0.515.
    const auto clip = p.transform4({2.0f, 1.0f, 4.0f});
    EXPECT_NEAR(clip[0], 1.0f, 1e-5f);
    EXPECT_NEAR(clip[1], 1.0f, 1e-5f);
    EXPECT_NEAR(clip[2], 2.06f, 1e-5f);
    EXPECT_NEAR(clip[3], 4.0f, 1e-5f);
    expectNear(p.transformPoint({2.0f, 1.0f, 4.0f}), {0.25f, 0.25f, 0.515f});

    // Depth runs from -1 to 1, as OpenGL expects: (1.02 * 1 - 2.02) / 1 = -1 at the near plane and
    // (1.02 * 101 - 2.02) / 101 = 1 at the far one.
    EXPECT_NEAR(p.transformPoint({0.0f, 0.0f, 1.0f}).z, -1.0f, 1e-5f) << "near plane";
    EXPECT_NEAR(p.transformPoint({0.0f, 0.0f, 101.0f}).z, 1.0f, 1e-4f) << "far plane";
    // The frustum's top right corner at depth 10: y = 10 tan(45), x = aspect * y.
    expectNear(p.transformPoint({20.0f, 10.0f, 10.0f}), {1.0f, 1.0f, p.transformPoint({0, 0, 10}).z});
}

TEST(Matrix4Test, SixtyDegreeProjectionUsesTheCotangentOfHalfTheAngle) {
    const Matrix4 p = Matrix4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 6000.0f);
    EXPECT_NEAR(p.at(1, 1), 1.7320508f, 1e-5f); // 1 / tan(30)
    // The aspect divides x alone, so a wider screen shows more to the sides while the vertical
    // angle stays as asked.
    EXPECT_NEAR(p.at(0, 0), 1.7320508f * 9.0f / 16.0f, 1e-5f);
}

TEST(Matrix4Test, TrsScalesThenRotatesThenTranslates) {
    // Yaw +90 turns forward (+z) to right (+x) and right to back (-z).
    const Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 1, 1});
    // The uneven scale gives the order away: (1,0,0) is doubled to (2,0,0), turned to (0,0,-2),
    // then moved to (1,2,1). Turning before scaling would end at (1,2,2).
    expectNear(m.transformPoint({1, 0, 0}), {1, 2, 1});
    expectNear(m.transformPoint({0, 0, 1}), {2, 2, 3});
    expectNear(m.transformPoint({0, 3, 0}), {1, 5, 3});
    expectNear(m.transformPointAffine({0, 0, 0}), {1, 2, 3});
    EXPECT_FLOAT_EQ(m.at(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(m.at(3, 0), 0.0f);
}

TEST(Matrix4Test, ProductAppliesTheRightHandMatrixFirst) {
    const Matrix4 move = Matrix4::trs({5, 0, 0}, Quaternion::identity(), Vector3::one());
    const Matrix4 turn = Matrix4::trs({}, Quaternion::euler(0, 90, 0), Vector3::one());
    // Turn first, then move: (0,0,1) -> (1,0,0) -> (6,0,0).
    expectNear((move * turn).transformPoint({0, 0, 1}), {6, 0, 0});
    // Move first, then turn: (0,0,1) -> (5,0,1) -> (1,0,-5).
    expectNear((turn * move).transformPoint({0, 0, 1}), {1, 0, -5});
    // With unit scale, trs must equal translation times rotation in every stored element, not just
    // for the sample points above.
    const Matrix4 both = Matrix4::trs({5, 0, 0}, Quaternion::euler(0, 90, 0), Vector3::one());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR((move * turn).m[i], both.m[i], 1e-6f) << i;
}

TEST(Matrix4Test, ViewPutsWorldPointsIntoTheCamerasOwnAxes) {
    // A camera at (10, 0, 0) turned to look along +x: its right is world -z.
    const Matrix4 v = Matrix4::view({10, 0, 0}, Quaternion::euler(0, 90, 0));
    // The point is 5 units along the camera's forward axis, so it comes out at z = +5. View space
    // keeps +z ahead, unlike the usual OpenGL eye space.
    expectNear(v.transformPoint({15, 0, 0}), {0, 0, 5});  // ahead
    expectNear(v.transformPoint({10, 0, -3}), {3, 0, 0}); // to its right
    expectNear(v.transformPoint({10, 2, 0}), {0, 2, 0});  // above
    expectNear(v.transformPoint({7, 0, 0}), {0, 0, -3});  // behind

    // The view is the inverse of the camera's pose.
    const Quaternion pose = Quaternion::euler(20, -35, 10);
    // A pose turned on all three axes shows up a wrong rotation order or a missing transpose. The
    // scale must stay one, because the view takes no scale and could not undo it.
    const Matrix4 product = Matrix4::view({1, 2, 3}, pose) * Matrix4::trs({1, 2, 3}, pose, Vector3::one());
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(product.at(row, col), row == col ? 1.0f : 0.0f, 1e-5f) << row << "," << col;
}

class CameraProjectionTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::setSize(800, 600); }
    // The screen size is static and outlives the fixture, so it is put back for later tests in the
    // same program.
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    // Each call adds another camera object to the active scene. No frame is run, so the camera's
    // methods work from the transform and the fields set here.
    Camera& camera(const Vector3& position, const Vector3& euler) {
        SceneObject& o = engine.activeScene().createObject("Cam");
        o.transform().setPositionAndRotation(position, Quaternion::euler(euler));
        Camera& c = o.addComponent<Camera>();
        c.fieldOfView = 50.0f;
        c.nearClip = 0.5f;
        c.farClip = 2000.0f;
        return c;
    }

    // Rebuilds the matrix from public fields and the transform, giving the tests a second route to
    // compare with the camera's own. The product applies the view first, then the projection.
    static Matrix4 viewProjection(const Camera& c) {
        const Transform& t = c.object().transform();
        return Matrix4::perspective(c.fieldOfView, c.aspect(), c.nearClip, c.farClip) *
               Matrix4::view(t.position(), t.rotation());
    }

    Engine engine;
};

TEST_F(CameraProjectionTest, PointStraightAheadLandsAtTheScreenCentre) {
    for (const Vector3& euler : {Vector3{0, 0, 0}, Vector3{30, 120, 0}, Vector3{-10, 250, 45}}) {
        Camera& c = camera({3, 40, -7}, euler);
        // The point is found from the transform's forward axis, so it must land in the centre
        // whatever the turn, roll included.
        const Vector3 ahead = c.object().transform().position() + c.object().transform().forward() * 80.0f;
        const Vector3 ndc = viewProjection(c).transformPoint(ahead);
        EXPECT_NEAR(ndc.x, 0.0f, 1e-4f) << euler;
        EXPECT_NEAR(ndc.y, 0.0f, 1e-4f) << euler;
        const Vector3 pixel = c.worldToScreenPoint(ahead);
        EXPECT_NEAR(pixel.x, 400.0f, 1e-2f) << euler;
        EXPECT_NEAR(pixel.y, 300.0f, 1e-2f) << euler;
        EXPECT_NEAR(pixel.z, 80.0f, 1e-3f) << euler;
    }
}

TEST_F(CameraProjectionTest, WorldToScreenPointAgreesWithViewTimesProjection) {
    Camera& c = camera({0, 100, 0}, {15, 40, 5});
    // All four points are ahead of the camera, but the second is beyond the left edge of the view.
    // Its pixel must still follow the formula, so no clamping to the screen is allowed.
    const Vector3 points[] = {{20, 95, 60}, {-30, 120, 80}, {5, 100, 10}, {200, 50, 300}};
    for (const Vector3& world : points) {
        const Vector3 ndc = viewProjection(c).transformPoint(world);
        const Vector3 pixel = c.worldToScreenPoint(world);
        // Maps -1..1 to 0..800 across and, below, to 0..600 upwards, so y = 1 is the top row's
        // edge and not the bottom.
        EXPECT_NEAR(pixel.x, (ndc.x + 1.0f) * 0.5f * 800.0f, 0.05f) << world;
        EXPECT_NEAR(pixel.y, (ndc.y + 1.0f) * 0.5f * 600.0f, 0.05f) << world;
        // The screen point's z is the distance ahead, the clip-space w.
        EXPECT_NEAR(pixel.z, viewProjection(c).transform4(world)[3], 1e-3f) << world;
    }
}

TEST_F(CameraProjectionTest, EdgeOfTheFieldOfViewIsTheTopOfTheScreen) {
    Camera& c = camera({}, {});
    // Half the vertical field of view up from forward, 10 units ahead.
    const float up = 10.0f * std::tan(25.0f * 3.14159265f / 180.0f);
    // fieldOfView is 50, so the edge is 25 degrees up: 10 * tan(25) is about 4.66 units at depth
    // 10. The right edge is 4/3 as far out, about 6.22.
    EXPECT_NEAR(c.worldToScreenPoint({0, up, 10}).y, 600.0f, 0.05f);
    EXPECT_NEAR(viewProjection(c).transformPoint({0, up, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(viewProjection(c).transformPoint({up * 800.0f / 600.0f, 0, 10}).x, 1.0f, 1e-4f);
}

} // namespace
