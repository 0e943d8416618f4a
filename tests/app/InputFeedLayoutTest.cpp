// The desktop feed finds the touch areas the player's controls laid out and what full deflection is.

#include "app/InputFeed.h"

#include "aircraft/PlayerController.h"
#include "aircraft/TouchScreenVal.h"
#include "game/CockpitTestSupport.h"
#include "game/FlightTestSupport.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::TouchLayout;
using engine::Vector2;
using VolantisKit::PlayerController;

TEST(InputFeedLayout, IsTheGameLayoutForTheScreenUntilTheControlsLayTheirsOut) {
    cockpittest::ScreenSize screen(1600, 900);
    flighttest::FlightFixture f;
    EXPECT_EQ(app::InputFeed::layoutOf(f.engine), TouchLayout::forScreen(1600, 900));
    const TouchLayout l = TouchLayout::forScreen(1600, 900);
    EXPECT_EQ(l.stick, Rect(0, 0, 800, 800));
    EXPECT_EQ(l.fire, Rect(800, 0, 800, 900));
    EXPECT_EQ(l.throttle, Rect(0, 0, 800, 50));
}

// Full deflection is the drag at which the flight model's input limit is reached: c × S × 0.7 = limit.
TEST(InputFeedLayout, FollowsTheControlsAreasAndTheirFullDeflectionAfterAResize) {
    struct Case {
        float sensitivity; // AccelerationSensitivity
        int controls;      // 1: full scheme (pitch limit 1), else simple (pitch limit = roll limit 2)
        Vector2 fullDrag;
    };
    const Case cases[] = {
        {5.0f, 0, {2.0f / 3.5f, 2.0f / 3.5f}},
        {5.0f, 1, {2.0f / 3.5f, 1.0f / 3.5f}},
        {10.0f, 0, {2.0f / 7.0f, 2.0f / 7.0f}},
        {1.0f, 1, {1.0f, 1.0f}}, // the controls clamp a drag to 1 pixel: never more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.sensitivity << " controls " << c.controls);
        auto screen = std::make_unique<cockpittest::ScreenSize>(1920, 1080);
        flighttest::FlightFixture f;
        f.store.setInt("controls", c.controls);
        f.flightCamera();
        auto& plane = f.aircraft({.gravity = false});
        auto& pc = plane.object().addComponent<PlayerController>();
        pc.AccelerationSensitivity = c.sensitivity;
        f.run(2);
        screen.reset();
        cockpittest::ScreenSize fullscreen(2560, 1440); // resized after activation
        const TouchLayout l = app::InputFeed::layoutOf(f.engine);
        EXPECT_EQ(l.stick, Rect(0, 0, 960, 980));
        EXPECT_EQ(l.fire, Rect(960, 0, 960, 1080));
        EXPECT_EQ(l.throttle, Rect(0, 0, 960, 50));
        EXPECT_NEAR(l.fullDrag.x, c.fullDrag.x, 1e-5f);
        EXPECT_NEAR(l.fullDrag.y, c.fullDrag.y, 1e-5f);
    }
}

// A drag that goes on across a resize reads as the finger moved, not as a jump by the change in height.
TEST(TouchAreaDrag, UsesTheHeightTheAreaWasLaidOutFor) {
    auto screen = std::make_unique<cockpittest::ScreenSize>(1280, 720);
    engine::Engine engine;
    engine::Input& input = engine::Input::of(engine);
    TouchScreenVal stick(Rect(0, 0, 640, 620), &input);
    input.press(1, {300, 300});
    input.beforeUpdate();
    stick.OnDragDirection(true);
    screen.reset();
    cockpittest::ScreenSize taller(1280, 1080);
    input.move(1, {302, 300});
    input.beforeUpdate();
    EXPECT_EQ(stick.OnDragDirection(true), Vector2(2, 0));
}

} // namespace
