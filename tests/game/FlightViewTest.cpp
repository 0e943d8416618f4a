// The chase camera: stiffness from the settings, the follow step, rolling along, and camera switching.

#include "CockpitTestSupport.h"

#include "aircraft/CameraSway.h"
#include "aircraft/Indicator.h"
#include "aircraft/PlayerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using flighttest::FlightFixture;
using flighttest::FlightTest;
using VolantisKit::FlightView;

// Covers the camera that trails the aircraft: how stiffly it follows, where it moves and looks in
// one step, and which of several viewing objects is switched on. The stiffness is shared state:
// the view loads it from the profile on activation, and a boost lowers it until BoostStop() brings
// the setting back. Follow and Switcher build the scenes for the movement and switching tests, and
// like the other tests they rely on the first frame to activate the view. The last tests show how
// PlayerManager passes the aircraft's cameras to the view, and how a cockpit camera sways with its
// parent's speed.
TEST_F(FlightTest, CameraStiffnessComesFromTheSettingAndTheBoost) {
    FlightView& view = flightCamera();
    VolantisKit::FlightSystem& plane = aircraft({.gravity = false});
    run();
    EXPECT_FLOAT_EQ(store.getFloat("CamDistance"), 0.2f); // never stored: the default is written
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.2f);
    plane.BoostStart();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.05f);
    plane.BoostStop();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.2f);

    store.setFloat("CamDistance", 0.35f);
    view.UpdateCamDistance();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.35f);
}

TEST(FlightViewActivation, KeepsAStoredStiffness) {
    FlightFixture f;
    f.store.setFloat("CamDistance", 0.6f);
    FlightView& view = f.flightCamera();
    f.run();
    EXPECT_FLOAT_EQ(view.FollowSpeedMult, 0.6f);
    // The default of 0.2 may be written only when the key is absent; writing it at every
    // activation would wipe the player's choice.
    EXPECT_FLOAT_EQ(f.store.getFloat("CamDistance"), 0.6f);
}

TEST(FlightViewActivation, FindsTheAircraftThroughItsPlayerManager) {
    FlightFixture f;
    FlightView& view = f.flightCamera();
    SceneObject& plane = f.scene().createObject("Plane1");
    plane.addComponent<PlayerManager>();
    f.run();
    EXPECT_EQ(view.Target.get(), &plane);
    ASSERT_EQ(view.Cameras.size(), 1u); // its own object, added when created
    EXPECT_EQ(view.Cameras[0].get(), &view.object());
}

// A target at the origin flying along +z, and the view already looking from its steady direction.
struct Follow {
    FlightFixture f;
    FlightView* view;
    SceneObject* target;

    explicit Follow(Vector3 cameraAt, float targetRoll = 0.0f, bool rotate = true) {
        f.store.setFloat("CamDistance", 0.2f);
        target = &f.scene().createObject("Target");
        target->transform().setRotation(Quaternion::euler(0, 0, targetRoll));
        view = &f.flightCamera();
        view->Target = target;
        view->RotateAlongTarget = rotate;
        // The view smooths this direction over time. Starting it at its steady value, (0, 0.5, -1)
        // for an unrolled target, lets a single step be compared with exact positions.
        view->positionTargetUp = -target->transform().forward() + target->transform().up() * 0.5f;
        view->transform().setPosition(cameraAt);
    }
};

// The gap counts twice, in the fraction and in the distance it applies to, so half the gap gives a
// quarter of the movement. A gap of 10 gives 0.02 x 10 x 0.2 = 0.04, or 0.4 moved; 5 gives 0.1. At
// 300 the fraction would be 1.2 and is held at 1, so the camera arrives without overshooting.
TEST(FlightViewFollow, ClosesAShareOfTheGapThatGrowsWithTheGap) {
    struct Case {
        float behind; // beyond the desired point, along the tail line
        float moved;
    };
    // Desired point: position + (0, 0.5, -1) x 10 = (0, 5, -10). Fraction = 0.02 x gap x 0.2.
    for (const Case& c : {Case{10, 0.4f}, Case{5, 0.1f}, Case{300, 300}}) {
        SCOPED_TRACE(c.behind);
        Follow t({0, 5, -10 - c.behind});
        t.f.run();
        EXPECT_NEAR(t.view->transform().position().z, -10 - c.behind + c.moved, 1e-3f);
        EXPECT_NEAR(t.view->transform().position().y, 5, 1e-4f);
    }
}

TEST(FlightViewFollow, LooksAheadOfTheAircraftAndRollsWithIt) {
    struct Case {
        const char* label;
        float targetRoll;
        bool rotate;
        float cameraRoll;
    };
    const Case cases[] = {{"level", 0, true, 0},
                          {"rolled, rolling along", 30, true, 30},
                          {"rolled, camera kept level", 30, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Far behind, so the step lands on the desired point; the look-at used the point before the move.
        Follow t({0, 5, -40}, c.targetRoll, c.rotate);
        t.f.run();
        const engine::Transform& cam = t.view->transform();
        // The camera looks at a point 10 ahead of the aircraft, not at the aircraft itself. From
        // here that is (0, -5, 50), slightly downward.
        const Vector3 lookAhead = Vector3(0, 0, 10) - Vector3(0, 5, -40);
        const Vector3 forward = cam.forward();
        EXPECT_TRUE(Vector3::approximatelyEqual(forward, lookAhead.normalized(), 1e-4f)) << forward;
        const float roll = cam.eulerAngles().z;
        // Compared as an angle difference because a level camera may report a roll just under 360.
        EXPECT_NEAR(engine::mathf::deltaAngle(roll, c.cameraRoll), 0.0f, 1e-2f) << roll;
    }
}

TEST(FlightViewFollow, WithoutTargetTheCameraStays) {
    FlightFixture f;
    FlightView& view = f.flightCamera();
    view.transform().setPosition({1, 2, 3});
    f.run(3);
    EXPECT_EQ(view.transform().position(), Vector3(1, 2, 3));
}

// Three viewing objects, each with a camera and a listener; the view's own object is the first.
struct Switcher {
    FlightFixture f;
    FlightView* view;
    std::vector<SceneObject*> entries;

    Switcher() {
        SceneObject& own = f.scene().createObject("FlightCamera");
        own.addComponent<engine::Camera>();
        own.addComponent<engine::AudioListener>();
        view = &own.addComponent<FlightView>();
        entries.push_back(&own);
        for (const char* name : {"Cockpit", "Tail"}) {
            SceneObject& o = f.scene().createObject(name);
            // Only the view's own camera starts enabled, which gives every switching test the same
            // starting point, index 0.
            o.addComponent<engine::Camera>().setEnabled(false);
            o.addComponent<engine::AudioListener>().setEnabled(false);
            view->AddCamera(o);
            entries.push_back(&o);
        }
    }
    // Returns the index of the one enabled camera, or -1 if none is on. It also checks that each
    // listener matches its camera and that no two cameras are on. It reads every entry, so it must
    // not be called once one has been destroyed.
    int viewing() const {
        int found = -1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const bool cam = entries[i]->getComponent<engine::Camera>()->enabled();
            EXPECT_EQ(entries[i]->getComponent<engine::AudioListener>()->enabled(), cam);
            if (cam) {
                EXPECT_EQ(found, -1) << "two cameras on";
                found = static_cast<int>(i);
            }
        }
        return found;
    }
};

TEST(FlightViewCameras, SwitchingCyclesThroughTheList) {
    Switcher s;
    s.f.run();
    EXPECT_EQ(s.viewing(), 0);
    // Starts from index 0; the third switch wraps from 2 back to 0.
    for (int expected : {1, 2, 0, 1}) {
        s.view->SwitchCameras();
        EXPECT_EQ(s.view->indexCamera, expected);
        EXPECT_EQ(s.viewing(), expected);
    }
}

// Turning off the active entry by hand leaves nothing viewing. The next frame step notices this
// and enables the view's own camera together with its listener.
TEST(FlightViewCameras, OwnCameraComesBackWhenAllAreOff) {
    Switcher s;
    s.f.run();
    s.view->SwitchCameras();
    s.entries[1]->getComponent<engine::Camera>()->setEnabled(false);
    s.entries[1]->getComponent<engine::AudioListener>()->setEnabled(false);
    s.f.run();
    EXPECT_EQ(s.viewing(), 0);
}

TEST(FlightViewCameras, DestroyedEntriesAreSkipped) {
    Switcher s;
    s.f.run();
    s.f.engine.destroy(*s.entries[2]);
    s.f.run();
    s.view->SwitchCameras();
    s.view->SwitchCameras(); // index 2: gone, so nothing renders until the frame step
    s.f.run();
    // Looks at the first entry directly, because viewing() would go through the pointer to the
    // destroyed one.
    EXPECT_TRUE(s.entries[0]->getComponent<engine::Camera>()->enabled());
}

// The view's own object keeps index 0, and the cameras found below the aircraft follow in
// hierarchy order, parent before child. One frame is enough for the whole handover.
TEST(PlayerManagerActivation, HandsTheCockpitCamerasToTheChaseCamera) {
    FlightFixture f;
    FlightView& view = f.flightCamera();
    SceneObject& plane = f.scene().createObject("Plane1");
    SceneObject& cockpit = f.scene().createObject("Cockpit", &plane);
    SceneObject& tail = f.scene().createObject("Tail", &cockpit);
    cockpit.addComponent<engine::Camera>();
    tail.addComponent<engine::Camera>();
    plane.addComponent<Indicator>(); // finds both cameras below the aircraft
    PlayerManager& pm = plane.addComponent<PlayerManager>();
    f.run();
    EXPECT_TRUE(pm.Indicate);
    ASSERT_EQ(view.Cameras.size(), 3u);
    EXPECT_EQ(view.Cameras[1].get(), &cockpit);
    EXPECT_EQ(view.Cameras[2].get(), &tail);
}

TEST(CameraSway, BobsAboutItsRestPoseWithTheParentsSpeed) {
    FlightFixture f;
    SceneObject& plane = f.scene().createObject("Plane1");
    plane.addComponent<engine::RigidBody>().setUseGravity(false);
    SceneObject& cockpit = f.scene().createObject("Cockpit", &plane);
    // Must be set before the component is added: CameraSway records its rest pose at that moment,
    // as the check before the first frame shows.
    cockpit.transform().setLocalPosition({0, 1, 2});
    CameraSway& sway = cockpit.addComponent<CameraSway>();
    EXPECT_EQ(sway.positionTemp, Vector3(0, 1, 2));
    f.run(); // first step: the parent "moved" from the origin, clamped to length 1, and it is not moving
    EXPECT_FLOAT_EQ(sway.parentMagnitude, 0.0f);

    plane.getComponent<engine::RigidBody>()->setVelocity({0, 0, 40});
    f.run();
    // The magnitude is smoothed, covering 5 % of the way to the parent's speed per step: from 0
    // toward 40 that is 2.
    EXPECT_NEAR(sway.parentMagnitude, 0.05f * 40, 1e-3f);
    // Offset from the rest pose stays within SwaySensitivity x (fdt, 1, fdt) x fdt.
    const Vector3 off = cockpit.transform().localPosition() - Vector3(0, 1, 2);
    // With a SwaySensitivity of 10 the limits are 0.004 sideways and lengthwise but 0.2
    // vertically, so the sway is almost entirely up and down.
    EXPECT_LE(std::fabs(off.x), 10 * 0.02f * 0.02f + 1e-6f);
    EXPECT_LE(std::fabs(off.y), 10 * 1 * 0.02f + 1e-6f);
    EXPECT_LE(std::fabs(off.z), 10 * 0.02f * 0.02f + 1e-6f);
}

} // namespace
