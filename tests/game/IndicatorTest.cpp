// The cockpit overlays: crosshairs, target markers and the modern cockpit's horizon, ladder and speed.

#include "CockpitTestSupport.h"

#include "aircraft/Indicator.h"
#include "aircraft/ModernIndicator.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using cockpittest::CockpitFixture;
using cockpittest::expectRect;
using engine::Quaternion;
using engine::Rect;
using engine::SceneObject;
using engine::Vector3;

// An aircraft at the origin flying along +z, a main camera beside it looking the same way, and a cockpit
// camera (off) on the aircraft.
template <class T>
struct Cockpit : CockpitFixture {
    SceneObject* plane;
    T* indicator;
    engine::Camera* main;
    engine::Camera* cockpit;

    // Only the main camera is left enabled, so a freshly built cockpit is in chase view until a
    // test turns the seat's camera on. The main camera keeps its default place and rotation; the
    // projected positions in the tests rely on it looking along +z from the aircraft's position.
    Cockpit() {
        SceneObject& cam = scene().createObject("FlightCamera");
        cam.setTag("MainCamera");
        main = &cam.addComponent<engine::Camera>();
        plane = &scene().createObject("Plane1");
        SceneObject& seat = scene().createObject("Cockpit", plane);
        cockpit = &seat.addComponent<engine::Camera>();
        cockpit->setEnabled(false);
        indicator = &plane->addComponent<T>();
        indicator->TargetTag = {"Enemy", "Ally"};
        indicator->NavTexture = {"test_marker", "test_marker_ally"};
        indicator->Crosshair = "test_crosshair";
        indicator->Crosshair_in = "test_crosshair_in";
        // The two offsets differ in both axes, so a crosshair drawn with the wrong one lands
        // elsewhere and fails the rectangle check.
        indicator->CrosshairOffset = {5, -3};
        indicator->CrosshairOffset_in = {-7, 11};
    }

    // The angle is measured from +z towards +x, and the distance lies in the horizontal plane. For
    // 30 degrees and 500 the target stands at about (250, 0, 433). A height is added on top, so
    // 100 up at 500 ahead is really about 510 away.
    SceneObject& target(const char* tag, float degreesOffNose, float distance, float height = 0) {
        const float rad = degreesOffNose * std::numbers::pi_v<float> / 180.0f;
        SceneObject& o = scene().createObject(tag);
        o.setTag(tag);
        o.transform().setPosition({distance * std::sin(rad), height, distance * std::cos(rad)});
        return o;
    }
};

using PlainCockpit = Cockpit<Indicator>;
using ModernCockpit = Cockpit<ModernIndicator>;

TEST(Indicator, CrosshairOfTheCurrentView) {
    struct Case {
        const char* label;
        bool cockpitOn;
        int primary;
        NavMode mode;
        const char* texture;
        Rect rect;
    };
    // 1920 x 1080: centre (960, 540); halves of 33 x 17 and 45 x 21 round down.
    const Case cases[] = {
        {"chase view", false, 0, NavMode::Third, "test_crosshair", {960 - 16 + 5, 540 - 8 - 3, 33, 17}},
        {"cockpit view",
         true,
         0,
         NavMode::Cockpit,
         "test_crosshair_in",
         {960 - 22 - 7, 540 - 10 + 11, 45, 21}},
        {"another cockpit camera counts as chase view",
         true,
         1,
         NavMode::Third,
         "test_crosshair",
         {960 - 16 + 5, 540 - 8 - 3, 33, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlainCockpit t;
        t.cockpit->setEnabled(c.cockpitOn);
        // The index names the camera in the indicator's list that counts as the cockpit. With a
        // single camera at index 0, an index of 1 matches nothing, and the enabled seat camera no
        // longer switches the view.
        t.indicator->PrimaryCameraIndex = c.primary;
        t.run();
        // The fixture never fills this list; the indicator has to find the seat camera by itself,
        // even while that camera is disabled.
        ASSERT_EQ(t.indicator->CockpitCamera.size(), 1u);
        EXPECT_EQ(t.indicator->Mode, c.mode);
        const auto drawn = t.drawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].texture, c.texture);
        expectRect(drawn[0].rect, c.rect);
        EXPECT_EQ(drawn[0].tint, engine::Color(1, 1, 1, 0.7f));
    }
}

// The player's interface size grows the crosshair about the middle of the screen and each marker about its
// target's point, so a marker stays on its target.
TEST(Indicator, InterfaceSizeGrowsTheMarksWhereTheyStand) {
    for (const float size : {1.5f, 0.75f}) {
        SCOPED_TRACE(size);
        cockpittest::UiScale scale(size);
        PlainCockpit t;
        t.target("Enemy", 0, 500, 100);
        t.run();
        // Half the vertical view is 30 degrees, so the slope 100 / 500 = 0.2 becomes 0.2 / 0.577 =
        // 0.346 of half the screen height: 187 pixels above the middle, which is 727 from the
        // bottom and 353 from the top.
        const float screenY = 540.0f + (0.2f / std::tan(std::numbers::pi_v<float> / 6)) * 540.0f;
        const auto crosshair = t.drawnWith("test_crosshair");
        const auto marker = t.drawnWith("test_marker");
        ASSERT_EQ(crosshair.size(), 1u);
        ASSERT_EQ(marker.size(), 1u);
        // The pivot is the middle of the screen and not the crosshair's own, so the offset grows
        // too: at 1.5 the left edge, 11 pixels left of the middle, moves to 16.5.
        cockpittest::expectScaled(crosshair[0], {960 - 16 + 5, 540 - 8 - 3, 33, 17}, {960, 540}, size);
        cockpittest::expectScaled(marker[0], {960 - 12, (1080 - screenY) - 12, 25, 25}, {960, 1080 - screenY},
                                  size, 0.05f);
    }
}

TEST(Indicator, HiddenOrWithoutImagesDrawsNoCrosshair) {
    PlainCockpit t;
    t.indicator->Show = false;
    t.target("Enemy", 0, 300);
    t.run();
    EXPECT_TRUE(t.drawn().empty());

    t.indicator->Show = true;
    t.indicator->Crosshair.clear();
    t.run();
    EXPECT_TRUE(t.drawnWith("test_crosshair").empty());
    EXPECT_EQ(t.drawnWith("test_marker").size(), 1u); // the markers still are
}

TEST(Indicator, MarkersOnlyForTargetsAheadAndInRange) {
    struct Case {
        const char* label;
        float degrees, distance;
        bool marked;
    };
    // The range is exclusive: 800 is out and 799 is in. The target at 30 degrees and 900 fails on
    // distance alone, as the same angle at 500 is marked.
    const Case cases[] = {
        {"dead ahead", 0, 300, true},
        {"30 degrees off the nose", 30, 500, true},
        {"60 degrees off the nose", 60, 500, false},
        {"beyond the range", 30, 900, false},
        {"at the range exactly", 0, 800, false},
        {"just inside the range", 0, 799, true},
        {"behind", 180, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlainCockpit t;
        t.target("Enemy", c.degrees, c.distance);
        t.run();
        EXPECT_EQ(t.drawnWith("test_marker").size(), c.marked ? 1u : 0u);
    }
}

TEST(Indicator, MarkerSitsOverTheTargetOnScreen) {
    PlainCockpit t;
    // 100 up at 500 ahead: projected y = 540 + (100 / 500) / tan(30 deg) x 540, GUI y is 1080 minus that.
    t.target("Enemy", 0, 500, 100);
    // A target level with the camera and dead ahead projects to the middle of the screen, so its
    // 31 x 13 image is centred on (960, 540), with halves of 15 and 6.
    t.target("Ally", 0, 400);
    t.run();
    const float screenY = 540.0f + (0.2f / std::tan(std::numbers::pi_v<float> / 6)) * 540.0f;
    const auto enemy = t.drawnWith("test_marker");
    ASSERT_EQ(enemy.size(), 1u);
    expectRect(enemy[0].rect, {960 - 12, (1080 - screenY) - 12, 25, 25}, 1e-2f);
    const auto ally = t.drawnWith("test_marker_ally"); // the tag's index picks the image
    ASSERT_EQ(ally.size(), 1u);
    expectRect(ally[0].rect, {960 - 15, 540 - 6, 31, 13}, 1e-2f);
}

// The target stays 30 degrees off the nose and 500 away, which passes the aircraft's own checks,
// so only the camera decides. A yaw of -25 puts the target 55 degrees off the camera's axis, and
// -35 puts it 65 degrees off.
TEST(Indicator, MarkersNeedTheTargetWithinTheCamerasView) {
    struct Case {
        const char* label;
        float cameraYaw;
        bool marked;
    };
    // The target is 30 degrees right of the nose; the camera turns away from it.
    for (const Case& c : {Case{"facing it", 30, true}, Case{"55 degrees off", -25, true},
                          Case{"65 degrees off", -35, false}, Case{"facing away", 180, false}}) {
        SCOPED_TRACE(c.label);
        PlainCockpit t;
        t.main->transform().setRotation(Quaternion::euler(0, c.cameraYaw, 0));
        t.target("Enemy", 30, 500);
        t.run();
        EXPECT_EQ(t.drawnWith("test_marker").size(), c.marked ? 1u : 0u);
    }
}

TEST(Indicator, NoCameraNoMarkers) {
    PlainCockpit t;
    // The seat camera is off already, so no enabled camera remains. Markers need one to project
    // their targets; the crosshair does not and still appears.
    t.main->setEnabled(false);
    t.target("Enemy", 0, 300);
    t.run();
    EXPECT_TRUE(t.drawnWith("test_marker").empty());
    EXPECT_EQ(t.drawnWith("test_crosshair").size(), 1u);
}

TEST(Indicator, TakesTheRenderingCamera) {
    PlainCockpit t;
    t.run();
    EXPECT_EQ(t.indicator->CurrentCamera.get(), t.main);
    t.cockpit->setEnabled(true);
    engine::Camera::setCurrent(t.cockpit);
    t.run();
    EXPECT_EQ(t.indicator->CurrentCamera.get(), t.cockpit);
    // The current camera is set through a static call, and this camera dies with the cockpit, so
    // it is cleared before the next test can meet it.
    engine::Camera::setCurrent(nullptr);
}

TEST(ModernIndicator, DrawsOnlyInTheCockpitView) {
    ModernCockpit t;
    // The plain indicator marks this enemy in the chase view; here even the markers wait for the
    // cockpit camera.
    t.target("Enemy", 0, 300);
    t.run();
    EXPECT_EQ(t.indicator->Mode, NavMode::Third);
    EXPECT_TRUE(t.drawn().empty());
}

TEST(ModernIndicator, GreenCrosshairWithTheChaseOffset) {
    ModernCockpit t;
    t.cockpit->setEnabled(true);
    t.target("Enemy", 0, 300);
    t.run();
    const auto cross = t.drawnWith("test_crosshair_in");
    ASSERT_EQ(cross.size(), 1u);
    // The image is the cockpit one, 45 x 21, but the offset is the chase view's (5, -3) and not
    // (-7, 11): left 943, top 527.
    expectRect(cross[0].rect, {960 - 22 + 5, 540 - 10 - 3, 45, 21});
    EXPECT_EQ(cross[0].tint, engine::Color::green());
    const auto marker = t.drawnWith("test_marker");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].tint, engine::Color::green());
}

TEST(ModernIndicator, HorizonAndLadderTurnWithTheRollAndScrollWithAltitude) {
    struct Case {
        float altitude, roll;
    };
    for (const Case& c : {Case{250, 0}, Case{1234, 30}, Case{-40, 300}}) {
        SCOPED_TRACE(c.altitude);
        ModernCockpit t;
        t.cockpit->setEnabled(true);
        t.indicator->HlineTexture = "test_hline";
        t.indicator->HlineStepTexture = "test_ladder";
        t.plane->transform().setPositionAndRotation({0, c.altitude, 0}, Quaternion::euler(0, 0, c.roll));
        t.run();

        const auto hline = t.drawnWith("test_hline");
        ASSERT_EQ(hline.size(), 1u);
        expectRect(hline[0].rect, {960 - 150, 540 - 4, 301, 9});
        const auto ladder = t.drawnWith("test_ladder");
        ASSERT_EQ(ladder.size(), 1u);
        expectRect(ladder[0].rect, {960 - 75, 340, 151, 400});
        // The ladder shows five repeats and scrolls by one repeat for every 100 units of altitude:
        // 1234 gives an offset of 12.34, and -40 gives -0.4.
        expectRect(ladder[0].uv, {1, c.altitude * 0.01f, 1, 5}, 1e-4f);

        // The rectangles stay unturned; the roll is carried by the command's transform, a rotation
        // about the middle of the screen.
        const engine::GuiTransform turn = engine::GuiTransform::rotation(c.roll, {960, 540});
        for (const auto* cmd : {&hline[0], &ladder[0]})
            for (int i = 0; i < 6; ++i) EXPECT_NEAR(cmd->m[i], turn.m[i], 1e-2f);
        // The crosshair and the speed label are drawn upright.
        EXPECT_TRUE(t.drawnWith("test_crosshair_in")[0].transform().isIdentity());
    }
}

TEST(ModernIndicator, SpeedLabel) {
    struct Case {
        Vector3 velocity;
        const char* text;
    };
    // The label shows the length of the velocity, so (3, 0, 4) reads 5, without trailing zeros and
    // with up to seven significant digits.
    for (const Case& c : {Case{{0, 0, 12.5f}, "12.5"}, Case{{3, 0, 4}, "5"},
                          Case{{0, 0, 1.0f / 3}, "0.3333333"}, Case{{0, 0, 0}, "0"}}) {
        SCOPED_TRACE(c.text);
        ModernCockpit t;
        t.cockpit->setEnabled(true);
        // Without gravity the frame's physics step leaves the speed as set; otherwise the fall
        // would add to it and change the text.
        t.plane->addComponent<engine::RigidBody>().setUseGravity(false);
        t.plane->getComponent<engine::RigidBody>()->setVelocity(c.velocity);
        t.run();
        const engine::OverlayCommand* label = nullptr;
        for (const auto& cmd : t.drawn())
            if (cmd.kind == engine::OverlayCommand::Kind::Label) label = &cmd;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.text);
        expectRect(label->rect, {960 - 170, 540 - 150, 400, 30});
        EXPECT_EQ(label->alignment, engine::TextAnchor::UpperLeft);
        EXPECT_TRUE(label->transform().isIdentity());
    }
}

} // namespace
