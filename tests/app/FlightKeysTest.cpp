// The flight keys through the program's input feed: the keys that are not touches (the next camera, looking
// back), and a held turn key against the stick.

#include "app/InputFeed.h"
#include "app/LookBack.h"

#include "aircraft/FlightView.h"
#include "aircraft/PlayerController.h"
#include "game/CockpitTestSupport.h"
#include "game/FlightTestSupport.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;
using VolantisKit::FlightView;

// An aircraft flying along +z with a chase camera behind it and a cockpit camera on it.
struct Cockpit {
    flighttest::FlightFixture f;
    FlightView* view = nullptr;
    engine::SceneObject* plane = nullptr;
    engine::SceneObject* cockpit = nullptr;
    app::InputFeed feed{VOLANTIS_SOURCE_DATA_DIR};

    Cockpit() {
        view = &f.flightCamera();
        view->object().addComponent<engine::Camera>();
        plane = &f.aircraft({.gravity = false}).object();
        plane->transform().setPosition({0, 100, 0});
        cockpit = &f.scene().createObject("CockpitCamera", plane);
        cockpit->transform().setLocalPosition({0, 1, 1});
        cockpit->addComponent<engine::Camera>().setEnabled(false);
        view->Target = engine::Ref<engine::SceneObject>(plane);
        view->AddCamera(*cockpit);
        view->object().transform().setPosition({0, 105, -10});
        frame();
    }
    void frame() {
        feed.beforeFrame(f.engine, 1.0f / 60.0f);
        f.engine.frame(1.0f / 60.0f);
    }
};

TEST(FlightKeys, TheCameraKeyStepsThroughTheCamerasOncePerPress) {
    Cockpit c;
    auto* chase = c.view->object().getComponent<engine::Camera>();
    auto* inside = c.cockpit->getComponent<engine::Camera>();
    c.feed.mapping().setKey("C", true);
    c.frame();
    c.frame(); // held: no second step
    EXPECT_EQ(c.view->indexCamera, 1);
    EXPECT_TRUE(inside->enabled());
    EXPECT_FALSE(chase->enabled());
    c.feed.mapping().setKey("C", false);
    c.frame();
    c.feed.mapping().setButton(SDL_CONTROLLER_BUTTON_Y, true);
    c.frame();
    EXPECT_EQ(c.view->indexCamera, 0) << "the gamepad button steps too, back to the chase camera";
    EXPECT_TRUE(chase->enabled());
}

TEST(FlightKeys, LookingBackTurnsTheViewForTheFrameAndPutsItBack) {
    Cockpit c, twin; // the twin never looks back
    engine::Transform& cam = c.view->object().transform();
    c.frame();
    twin.frame();
    const Vector3 planeAt = c.plane->transform().position();
    c.feed.mapping().setKey("V", true);
    c.frame();
    twin.frame();
    // Drawn from ahead of the aircraft, looking back past it.
    EXPECT_GT(cam.position().z, planeAt.z);
    EXPECT_LT(Vector3::dot(cam.forward(), c.plane->transform().forward()), -0.9f);
    c.feed.mapping().setKey("V", false);
    c.frame();
    twin.frame();
    // The follow never saw it: the camera is where the twin's is.
    EXPECT_LT(cam.position().z, planeAt.z);
    EXPECT_NEAR((cam.position() - twin.view->object().transform().position()).length(), 0.0f, 1e-4f);
}

TEST(FlightKeys, LookingBackFromTheCockpitTurnsTheCockpitCameraRound) {
    Cockpit c;
    c.feed.mapping().setKey("C", true);
    c.frame();
    const engine::Quaternion ahead = c.cockpit->transform().rotation();
    app::LookBack look;
    look.apply(c.f.engine);
    EXPECT_TRUE(look.active());
    EXPECT_LT(Vector3::dot(c.cockpit->transform().forward(), ahead * Vector3::forward()), -0.99f);
    look.restore();
    EXPECT_GT(Vector3::dot(c.cockpit->transform().forward(), ahead * Vector3::forward()), 0.999f);
}

} // namespace

namespace {

// The player's aircraft on its controller, steered through the program's input feed at 60 frames a second.
struct Steered {
    cockpittest::ScreenSize screen{1280, 720};
    flighttest::FlightFixture f;
    VolantisKit::FlightSystem* plane = nullptr;
    app::InputFeed feed{VOLANTIS_SOURCE_DATA_DIR};

    explicit Steered(bool fullControls) {
        f.store.setInt("controls", fullControls ? 1 : 0);
        f.store.setFloat("Sensivity", 1.0f);
        f.flightCamera();
        plane = &f.aircraft({.gravity = false});
        plane->object().transform().setPosition({0, 300, 0});
        plane->object().addComponent<VolantisKit::PlayerController>();
        frame();
    }
    void frame() {
        feed.beforeFrame(f.engine, 1.0f / 60.0f);
        f.engine.frame(1.0f / 60.0f);
    }
    float heading() const { return plane->object().transform().eulerAngles().y; }
};

float turned(float from, float to) {
    float d = to - from;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

// A held steering key deflects as far as the stick pushed to the rim within half a second, and so turns the
// aircraft about as far.
TEST(FlightKeys, AHeldTurnKeyReachesTheFullStickTurnRateWithinHalfASecond) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full controls" : "simple controls");
        Steered key(full), stick(full);
        const float keyFrom = key.heading(), stickFrom = stick.heading();
        key.feed.mapping().setKey("D", true);
        stick.feed.mapping().setAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
        for (int i = 0; i < 30; ++i) {
            key.frame();
            stick.frame();
        }
        EXPECT_NEAR(key.feed.mapping().stickDeflection().x, stick.feed.mapping().stickDeflection().x, 1e-4f)
            << "the key is all the way over after half a second";
        for (int i = 0; i < 78; ++i) { // 1.8 s in all
            key.frame();
            stick.frame();
        }
        const float byKey = std::fabs(turned(keyFrom, key.heading()));
        const float byStick = std::fabs(turned(stickFrom, stick.heading()));
        EXPECT_GT(byStick, 5.0f);
        EXPECT_GT(byKey, 0.8f * byStick) << byKey << " against " << byStick << " degrees";
    }
}

} // namespace
