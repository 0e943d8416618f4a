/*
 * Feeds keys, gamepad, mouse and SDL events to an InputMapping and checks the touches, button
 * events and tilt that come out on Input. A test sets its sources, runs a frame with update() and
 * then beforeUpdate(), and reads Input after that; AreaReader turns the touches into drags,
 * presses and slides. The stick formulas are also tested by themselves, with tables of numbers.
 * Further tests cover rebinding, suspending and the help lines. The last group parses mapping
 * files, where a fault must give a one-line error and, on load, the built-in controls.
 */
#include "InputTestSupport.h"

#include "platform/core/Log.h"
#include "platform/input/InputMapping.h"
#include "platform/render/Screen.h"

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

namespace {

using namespace engine;
using inputtest::findTouch;

constexpr int W = 1280, H = 720;

// Reads the touches inside a rectangle (bottom-left origin, bounds inclusive) the way the game's touch areas
// do: the drag is the finger (y from the top of a screen `height` high) minus a trail point that closes
// half the gap every frame, a finger's first frame gives none; a press is a finger that began or rested;
// slide is the last finger's (x - xMin) / xMax.
struct AreaReader {
    // Carries state between frames: the trail has to be updated on every frame of a drag, or the
    // next reading is too large.
    Rect area;
    // Must be the height the area was laid out for, which need not be that of the current window.
    float height = H;
    Vector2 trail;
    // Keeps its last value while no finger is inside.
    float slide = 0.0f;
    bool inside(Vector2 p) const {
        return area.xMin() <= p.x && p.x <= area.xMax() && area.yMin() <= p.y && p.y <= area.yMax();
    }
    // A steady drag needs a moving finger. For a drag of 1 the trail closes half the gap, leaving
    // 0.5, so the finger has to move another 0.5 before the next frame. With several fingers
    // inside, the last one that didn't just begin gives the result, and they share one trail.
    Vector2 drag(const Input& input) {
        Vector2 result;
        for (const Touch& t : input.touches()) {
            if (!inside(t.position)) continue;
            slide = (t.position.x - area.xMin()) / area.xMax();
            const Vector2 p{t.position.x, height - t.position.y};
            if (t.phase == TouchPhase::Began) {
                trail = p;
                continue;
            }
            result = p - trail;
            trail = Vector2::lerp(trail, p, 0.5f);
        }
        return result;
    }
    // A finger in the Moved phase doesn't count, so a fire finger must keep still to go on
    // pressing.
    bool press(const Input& input) const {
        for (const Touch& t : input.touches())
            if (inside(t.position) && (t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary))
                return true;
        return false;
    }
};

// The left half without the top 100 pixels: 640 by 620, with its centre at (320, 310).
AreaReader stickArea() { return {Rect(0, 0, W / 2, H - 100)}; }

// Writes the frame's events in order, such as "GunButton- RocketButton+ ". The space after every
// entry is part of the strings the tests compare with.
std::string events(const Input& input) {
    std::string out;
    for (const auto& e : input.buttonEvents()) out += e.button + (e.pressed ? "+ " : "- ");
    return out;
}

class MappingTest : public inputtest::InputFixture {
protected:
    InputMapping mapping;
    // The mapping must put its input in before beforeUpdate() runs. A test reads touches and
    // events after step(), and they belong to that one frame.
    void step(float dt = 1.0f / 60.0f) {
        mapping.update(input, dt, W, H);
        input.beforeUpdate();
    }
    // An unknown name fails the test, but ASSERT leaves just this helper, so the rest of the test
    // still runs.
    void key(const char* name, bool down) { ASSERT_TRUE(mapping.setKey(name, down)) << name; }
};

TEST_F(MappingTest, HeldSteeringKeyRampsToAModerateSteadyDragAndReturnsToTheCentre) {
    AreaReader reader = stickArea();
    const Vector2 centre{0.5f * (W / 2), 0.5f * (H - 100)};
    key("D", true);
    step();
    const Touch* first = findTouch(input, mapping.stickFinger());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->phase, TouchPhase::Began);
    EXPECT_EQ(first->position, centre);
    // Reads the Began frame so that the trail starts at the finger. Otherwise it would start at
    // the origin and the first drag would be hundreds of pixels.
    reader.drag(input);

    const float held = InputMapping::builtIn().keyDeflection.x;
    std::set<int> ids;
    float previous = 0.0f;
    for (int frame = 1; frame < 2400; ++frame) { // 40 s: the finger runs out of room several times
        step();
        const Vector2 drag = reader.drag(input);
        for (const Touch& t : input.touches()) {
            ids.insert(t.fingerId);
            // The finger stays within 120 pixels of the centre, with 1.5 to spare. As a held drag
            // d takes d/2 pixels a frame, that room runs out and another finger has to take over.
            EXPECT_LE((t.position - centre).length(), 120.0f + 1.5f) << "frame " << frame;
        }
        EXPECT_NEAR(drag.y, 0.0f, 1e-3f);
        EXPECT_GE(drag.x, previous - 1e-4f)
            << "the deflection only grows while the key is held, frame " << frame;
        EXPECT_LE(drag.x, held + 1e-4f) << "frame " << frame;
        previous = drag.x;
    }
    EXPECT_NEAR(previous, held, 1e-4f) << "a held key settles at its deflection, well short of full";
    // Two ids however often the finger changes, so the fingers take turns and no new id is made at
    // each change.
    EXPECT_EQ(ids.size(), 2u) << "a second finger took over when the first ran out of room";

    key("D", false);
    int frames = 0;
    // The limit of 60 ends the loop should the stick never lift.
    for (; mapping.stickDown() && frames < 60; ++frames) step();
    // Deflection over fall rate gives seconds, times 60 gives frames. For example 0.35 at 4 a
    // second takes 0.0875 s, about 5 frames.
    EXPECT_NEAR(frames, held / InputMapping::builtIn().keyFall * 60.0f, 2.0f) << "returns at the fall rate";
    // A lifted finger is still listed as Ended for one frame; this step clears it.
    step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(MappingTest, UpDragsUpTheScreen) {
    AreaReader reader = stickArea();
    key("Up", true);
    Vector2 next;
    for (int i = 0; i < 30; ++i) {
        step();
        // Read on every frame, not just the last, to keep the trail up with the finger.
        next = reader.drag(input);
    }
    EXPECT_LT(next.y, 0.0f) << "screen y from the top shrinks when dragging up";
    EXPECT_NEAR(next.x, 0.0f, 1e-4f);
}

TEST(StickResponse, KeyAxisRisesAndFallsAtItsRatesWithoutOvershooting) {
    struct Case {
        float value, target, dt, expected;
    };
    const float rise = 1.5f, fall = 4.0f;
    // Rising adds rise * dt: 0 + 1.5 * 0.1 = 0.15, while 0.3 + 0.15 would pass 0.35 and stops
    // there. Moving back to the centre uses the faster rate: 0.35 - 4 * 0.05 = 0.15. Crossing to
    // the other side begins with that fall too, so 0.3 becomes 0.1.
    const Case cases[] = {
        {0.0f, 0.35f, 0.1f, 0.15f},    // rising from the centre
        {0.3f, 0.35f, 0.1f, 0.35f},    // reaching the target stops there
        {0.35f, 0.0f, 0.05f, 0.15f},   // let go: back at the fall rate
        {0.1f, 0.0f, 0.1f, 0.0f},      // ... and no further than the centre
        {0.3f, -0.35f, 0.05f, 0.1f},   // the other way: falls first
        {-0.2f, -0.35f, 0.1f, -0.35f}, // rising to the left
        {0.35f, 0.35f, 1.0f, 0.35f},   // held steady
        {0.0f, 0.35f, -1.0f, 0.0f},    // no time, no change
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StickResponse::key(c.value, c.target, rise, fall, c.dt), c.expected, 1e-5f)
            << c.value << " -> " << c.target << " in " << c.dt;
}

TEST(StickResponse, PadStickHasADeadZoneAndACurveOverTheWholeTravel) {
    struct Case {
        Vector2 raw;
        float deadZone, curve;
        Vector2 expected;
    };
    // The length is rescaled past the dead zone, raised to the curve and put back on the
    // direction: (0.575 - 0.15) / 0.85 = 0.5, and squared 0.25. The stick at (0.1, 0.1) has length
    // 0.141, still below 0.15. At (0.9, 0.9) the length 1.27 is cut to 1, which leaves 0.707 on
    // both axes.
    const Case cases[] = {
        {{0.1f, 0.0f}, 0.15f, 1.6f, {0.0f, 0.0f}},                       // inside the dead zone
        {{0.1f, 0.1f}, 0.15f, 1.6f, {0.0f, 0.0f}},                       // radial: still inside
        {{1.0f, 0.0f}, 0.15f, 1.6f, {1.0f, 0.0f}},                       // full travel is full
        {{-0.575f, 0.0f}, 0.15f, 1.0f, {-0.5f, 0.0f}},                   // linear: half way past it
        {{0.575f, 0.0f}, 0.15f, 2.0f, {0.25f, 0.0f}},                    // the curve softens the middle
        {{0.0f, -0.66f}, 0.15f, 1.0f, {0.0f, -0.6f}},                    // two thirds is not full
        {{0.6f, 0.8f}, 0.0f, 1.6f, {0.6f, 0.8f}},                        // the direction is kept
        {{0.9f, 0.9f}, 0.15f, 1.6f, {std::sqrt(0.5f), std::sqrt(0.5f)}}, // past the rim: full
    };
    for (const Case& c : cases) {
        const Vector2 got = StickResponse::pad(c.raw, c.deadZone, c.curve);
        EXPECT_TRUE(Vector2::approximatelyEqual(got, c.expected, 1e-4f))
            << c.raw << " dz " << c.deadZone << " curve " << c.curve << " gave " << got;
    }
}

TEST(StickResponse, MouseMotionDeflectsInProportionAndReturnsToTheCentre) {
    struct Case {
        Vector2 motion; // window pixels, y down
        Vector2 expected;
    };
    // 300 pixels are full deflection, so 30 give 0.1. The vertical sign flips, since window y runs
    // down. Moving by (600, 600) would give length 2.83 and is cut to 1 along the same diagonal.
    const Case cases[] = {
        {{30.0f, 0.0f}, {0.1f, 0.0f}},
        {{0.0f, -150.0f}, {0.0f, 0.5f}}, // moving up the window is up
        {{-300.0f, 0.0f}, {-1.0f, 0.0f}},
        {{600.0f, 600.0f}, {std::sqrt(0.5f), -std::sqrt(0.5f)}}, // never beyond full
    };
    for (const Case& c : cases) {
        MouseStick stick(300.0f, 0.4f);
        stick.move(c.motion.x, c.motion.y);
        EXPECT_TRUE(Vector2::approximatelyEqual(stick.deflection(), c.expected, 1e-5f))
            << c.motion << " gave " << stick.deflection();
        // 0.4 s is the stick's time constant, after which e^-1, about 0.37, of the deflection is
        // left.
        stick.update(0.4f);
        EXPECT_TRUE(Vector2::approximatelyEqual(stick.deflection(), c.expected * std::exp(-1.0f), 1e-5f))
            << "one time constant later";
        // Five more seconds. Decay alone would still leave about 1.4e-6 of the deflection, so the
        // stick has to drop a small remainder to arrive at the centre.
        for (int i = 0; i < 300; ++i) stick.update(1.0f / 60.0f);
        EXPECT_EQ(stick.deflection(), Vector2{}) << "back at the centre";
    }
}

TEST_F(MappingTest, GamepadStickDragsInProportionPastTheDeadZone) {
    AreaReader reader = stickArea();
    mapping.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.12f); // inside the dead zone
    step();
    EXPECT_EQ(input.touchCount(), 0);
    const auto& c = InputMapping::builtIn();
    for (float raw : {-0.6f, -1.0f}) {
        mapping.setAxis(SDL_CONTROLLER_AXIS_LEFTX, raw);
        Vector2 drag;
        // Five frames, because the finger's first one gives no drag.
        for (int i = 0; i < 5; ++i) {
            step();
            drag = reader.drag(input);
        }
        // The base must be positive for pow, so the sign is taken off raw and put back in front.
        // For raw -1 the fraction is 1 and the drag -1, whatever the dead zone and curve are.
        EXPECT_NEAR(drag.x, -std::pow((-raw - c.deadZone) / (1.0f - c.deadZone), c.curve), 1e-4f) << raw;
    }
}

// The game lays its areas out once; the mapping must hit them whatever the window is now. Each case flies
// fire, full throttle and steering against a layout and checks every finger against its own area.
TEST_F(MappingTest, FingersLandInTheLaidOutAreasAtAnyWindowSize) {
    struct Case {
        int laidOutW, laidOutH; // the window when the controls laid their areas out
        int nowW, nowH;         // the window now
    };
    const Case cases[] = {
        {1280, 720, 1280, 720},  {1920, 1080, 1920, 1080},
        {800, 600, 800, 600},    {1280, 720, 2560, 1440}, // made fullscreen
        {1280, 720, 1920, 720},                           // widened
        {1920, 1080, 1024, 576},                          // made smaller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.laidOutW) + "x" + std::to_string(c.laidOutH) + " now " +
                     std::to_string(c.nowW) + "x" + std::to_string(c.nowH));
        // A fresh engine and mapping for every case, so no finger, held key or throttle setting
        // carries over.
        Engine engine;
        Input& in = Input::of(engine);
        InputMapping m;
        // The layout belongs to the old window size, while Screen is set to the new one on the
        // next line. A mapping that asked Screen for its size would miss the areas in the cases
        // where the two differ.
        const TouchLayout layout = TouchLayout::forScreen(c.laidOutW, c.laidOutH);
        Screen::setSize(c.nowW, c.nowH); // nothing here may follow it
        AreaReader fire{layout.fire, float(c.laidOutH)}, stick{layout.stick, float(c.laidOutH)},
            strip{layout.throttle, float(c.laidOutH)};
        auto frame = [&] {
            m.update(in, 1.0f / 60.0f, layout);
            in.beforeUpdate();
        };
        m.setKey("Space", true);
        frame();
        EXPECT_TRUE(fire.press(in));
        EXPECT_FALSE(stick.press(in));
        m.setKey("Tab", true);
        frame();
        frame();
        strip.drag(in);
        // slide is (x - xMin) / xMax, so 1 is reached just when the strip starts at x = 0 and the
        // finger is on its far edge, which still counts as inside.
        EXPECT_FLOAT_EQ(strip.slide, 1.0f) << "full throttle reaches the strip's far edge";
        m.setKey("Space", false);
        m.setKey("D", true);
        // The first of these two frames shows the fire finger as Ended and the second clears it,
        // before the loop checks that every touch is in the stick area.
        frame();
        frame();
        float drag = 0.0f;
        // The reader missed this finger's first frame, so its trail starts at the origin. That
        // error halves with each reading and is gone long before frame 600.
        for (int i = 0; i < 600; ++i) {
            frame();
            drag = stick.drag(in).x;
            EXPECT_FALSE(fire.press(in)) << "the stick finger never strays into the fire area, frame " << i;
            for (const Touch& t : in.touches()) EXPECT_TRUE(stick.inside(t.position)) << t.position;
        }
        EXPECT_NEAR(drag, InputMapping::builtIn().keyDeflection.x, 1e-4f);
    }
    // The screen size is shared by the whole program, so it is put back for the tests that follow.
    Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

TEST_F(MappingTest, FullThrottleDoesNotFire) {
    const TouchLayout layout = TouchLayout::forScreen(W, H);
    AreaReader fire{layout.fire}, strip{layout.throttle};
    key("Tab", true);
    // Every frame is checked, because a throttle finger landing in the fire area would count as a
    // press in its Began frame alone.
    for (int i = 0; i < 4; ++i) {
        mapping.update(input, 1.0f / 60.0f, layout);
        input.beforeUpdate();
        strip.drag(input);
        EXPECT_FALSE(fire.press(input)) << "frame " << i << ": " << inputtest::describe(input);
    }
    EXPECT_FLOAT_EQ(strip.slide, 1.0f);
    EXPECT_FLOAT_EQ(mapping.throttle(), 1.0f);
    key("Tab", false);
    key("Left Ctrl", true);
    // The strip's reader still holds a slide of 1 from before, so the 0 below shows that a new tap
    // arrived.
    step();
    step();
    strip.drag(input);
    EXPECT_FLOAT_EQ(strip.slide, 0.0f) << "idle taps the strip's start";
}

TEST_F(MappingTest, FireHoldsAStillFingerAndTheSelectedWeaponsButton) {
    key("Space", true);
    step();
    // At 1280 by 720 the point (960, 360) lies three quarters across and half way up.
    EXPECT_EQ(inputtest::describe(input), "2002:Began@(960, 360)");
    EXPECT_EQ(events(input), "GunButton+ ");
    step();
    EXPECT_EQ(inputtest::describe(input), "2002:Stationary@(960, 360)");
    key("E", true); // next weapon while firing: the new button, the finger stays put
    step();
    EXPECT_EQ(events(input), "GunButton- RocketButton+ ");
    EXPECT_EQ(inputtest::describe(input), "2002:Stationary@(960, 360)");
    key("Space", false);
    // The trigger is an axis with a threshold: 0.3 does not keep fire held once Space is up, 0.9
    // pulls it.
    mapping.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f); // not pulled far enough
    step();
    EXPECT_EQ(inputtest::describe(input), "2002:Ended@(960, 360)");
    EXPECT_EQ(events(input), "RocketButton- ");
    mapping.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
    step();
    EXPECT_EQ(inputtest::describe(input), "2002:Began@(960, 360)");
    EXPECT_EQ(events(input), "RocketButton+ ") << "the selection stays";
}

TEST_F(MappingTest, HudButtonsGetOnePressAndOneReleaseByName) {
    key("B", true);
    step();
    EXPECT_EQ(events(input), "BoostButton+ ");
    // Boost now has two sources down. The press is sent when the first goes down and the release
    // when the last comes up, so nothing is sent for it in between.
    mapping.setButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    key("2", true);
    step();
    EXPECT_EQ(events(input), "RocketButton+ ") << "boost is still held: no second press";
    key("B", false);
    step();
    EXPECT_EQ(events(input), "") << "the shoulder still holds boost";
    mapping.setButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    key("2", false);
    key("P", true);
    step();
    EXPECT_EQ(events(input), "RocketButton- BoostButton- PauseButton+ ");
}

// With the cursor locked the mouse is a flight control: what each input does.
TEST_F(MappingTest, MouseFlightTurnsMotionAndButtonsIntoActions) {
    struct Case {
        const char* what;
        std::function<void(InputMapping&)> act;
        std::string buttons; // this frame's HUD button events
        bool fireFinger;
        int selected;
    };
    // Weapon 0 is selected at the start, so one step back wraps to 3. A count of -101 is cut to
    // 100 steps, 25 full rounds of four, and ends on 0, where 101 steps would end on 1. INT_MIN
    // has no positive counterpart in an int, so it can't simply be negated to get the number of
    // steps.
    const Case cases[] = {
        {"left fires the gun", [](InputMapping& m) { m.setMouseButton(SDL_BUTTON_LEFT, true); },
         "GunButton+ ", true, 0},
        {"right boosts", [](InputMapping& m) { m.setMouseButton(SDL_BUTTON_RIGHT, true); }, "BoostButton+ ",
         false, 0},
        {"wheel down selects the next weapon", [](InputMapping& m) { m.wheel(-1); }, "", false, 1},
        {"wheel up wraps to the last", [](InputMapping& m) { m.wheel(1); }, "", false, 3},
        {"two notches step twice", [](InputMapping& m) { m.wheel(-2); }, "", false, 2},
        // A hundred steps at most (a multiple of the four weapons), whatever the count.
        {"the most negative count is capped", [](InputMapping& m) { m.wheel(INT_MIN); }, "", false, 0},
        {"the largest count is capped", [](InputMapping& m) { m.wheel(INT_MAX); }, "", false, 0},
        {"a hundred and one notches", [](InputMapping& m) { m.wheel(-101); }, "", false, 0},
        {"middle looks back", [](InputMapping& m) { m.setMouseButton(SDL_BUTTON_MIDDLE, true); }, "", false,
         0},
    };
    for (const Case& c : cases) {
        Engine engine;
        Input& in = Input::of(engine);
        InputMapping m;
        // Comes before the action, since a free mouse doesn't fly and its buttons would be
        // ignored.
        m.setMouseCaptured(true);
        c.act(m);
        m.update(in, 1.0f / 60.0f, W, H);
        in.beforeUpdate();
        EXPECT_EQ(events(in), c.buttons) << c.what;
        EXPECT_EQ(findTouch(in, InputMapping::FireFinger) != nullptr, c.fireFinger) << c.what;
        EXPECT_EQ(m.selectedWeapon(), c.selected) << c.what;
    }

    // The side buttons set the throttle.
    mapping.setMouseCaptured(true);
    mapping.setMouseButton(SDL_BUTTON_X2, true);
    step();
    EXPECT_FLOAT_EQ(mapping.throttle(), 1.0f);
    EXPECT_NE(findTouch(input, InputMapping::ThrottleFinger), nullptr);
    // X2 has not been released, so the later press decides the throttle.
    mapping.setMouseButton(SDL_BUTTON_X1, true);
    step();
    step();
    EXPECT_FLOAT_EQ(mapping.throttle(), 0.0f);
    // One more frame, for the throttle's touch to finish before the motion checks start.
    step();

    // Motion is the stick: in proportion, and back to the centre when the mouse rests.
    AreaReader reader = stickArea();
    mapping.setMouseCaptured(true);
    mapping.mouseMotion(60.0f, 0.0f);
    step();
    reader.drag(input);
    // 60 of 300 pixels give 0.2, and the step has already let it decay for one frame: 0.2 *
    // e^(-1/24) is about 0.192.
    EXPECT_NEAR(mapping.mouseDeflection().x, 0.2f * std::exp(-(1.0f / 60.0f) / 0.4f), 1e-4f);
    step();
    EXPECT_GT(reader.drag(input).x, 0.15f);
    for (int i = 0; i < 300; ++i) step();
    EXPECT_FALSE(mapping.stickDown()) << "the mouse resting lets the stick centre";

    // Not captured (a menu is open, or touch mode): the mouse does nothing here.
    mapping.setMouseCaptured(false);
    mapping.setMouseButton(SDL_BUTTON_LEFT, true);
    mapping.mouseMotion(100.0f, 0.0f);
    step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(events(input), "");
}

TEST_F(MappingTest, TiltFollowsKeysAndRightStickThenReturnsToNeutral) {
    input.setAcceleration({0.1f, 0.2f, 0.3f}); // from another source: left alone while the mapping is idle
    // An idle mapping must not write the tilt, or it would wipe out what another source has set.
    step();
    EXPECT_EQ(input.acceleration(), (Vector3{0.1f, 0.2f, 0.3f}));
    mapping.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    // Two seconds, because the tilt eases towards its target and doesn't jump there.
    for (int i = 0; i < 120; ++i) step();
    EXPECT_NEAR(input.acceleration().x, 0.4f, 1e-3f);
    // -0.3 is the neutral value of y, kept while the right stick moves x. W adds its 0.8 to that,
    // giving 0.5 below.
    EXPECT_NEAR(input.acceleration().y, -0.3f, 1e-6f);
    EXPECT_EQ(input.touchCount(), 0) << "the right stick does not touch the drag stick";
    mapping.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    key("W", true);
    for (int i = 0; i < 120; ++i) step();
    EXPECT_NEAR(input.acceleration().x, 0.0f, 1e-3f);
    EXPECT_NEAR(input.acceleration().y, -0.3f + 0.8f, 1e-3f);
    key("W", false);
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(input.acceleration(), (Vector3{0.0f, -0.3f, 0.0f}));
}

TEST_F(MappingTest, SdlEventsDriveItAndLosingFocusLetsEverythingGo) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_SPACE;
    mapping.handle(down);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    mapping.handle(pad);
    key("D", true);
    step();
    step();
    // One finger for fire and one for the stick. Boost is sent as a button event and needs no
    // finger.
    EXPECT_EQ(input.touchCount(), 2);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    mapping.handle(focus);
    // No release is sent for Space, the shoulder button or D, so the lost focus alone has to clear
    // them. The steps give the stick time to run back to the centre.
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(mapping.held(Action::Fire));
    EXPECT_FALSE(mapping.held(Action::Boost));
}

TEST_F(MappingTest, ActionsReportHoldsAndPressesForTheCameraAndLookBack) {
    key("C", true);
    step();
    EXPECT_TRUE(mapping.pressed(Action::Camera));
    // The second frame with C still down: held() stays true, while pressed() was true for the
    // first frame alone.
    step();
    EXPECT_TRUE(mapping.held(Action::Camera));
    EXPECT_FALSE(mapping.pressed(Action::Camera)) << "one press per key press";
    mapping.setButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    step();
    EXPECT_TRUE(mapping.held(Action::LookBack));
}

TEST_F(MappingTest, RebindingTakesTheNextPressAndEscapeKeepsTheOldBinding) {
    mapping.beginCapture(Action::Camera);
    key("K", true);
    // The capture finishes during the frame, so capturing() and the new binding are checked after
    // a step.
    step();
    EXPECT_FALSE(mapping.capturing());
    EXPECT_EQ(mapping.bindings().of(Action::Camera),
              (std::vector<InputSource>{InputSource::key(SDL_SCANCODE_K),
                                        InputSource::pad(SDL_CONTROLLER_BUTTON_Y)}))
        << "a key replaces the keys and keeps the gamepad button";
    EXPECT_EQ(input.touchCount(), 0) << "the key that was bound does nothing else";
    key("K", false);
    step();
    EXPECT_FALSE(mapping.held(Action::Camera));

    // A key another action had moves over; a gamepad button replaces the gamepad inputs.
    mapping.beginCapture(Action::LookBack);
    // Space belonged to Fire. Binding it here takes it away there, so one key never ends up with
    // two actions, and Fire keeps its mouse and gamepad inputs.
    key("Space", true);
    step();
    key("Space", false);
    EXPECT_EQ(mapping.bindings().actionOf(InputSource::key(SDL_SCANCODE_SPACE)), Action::LookBack);
    EXPECT_EQ(mapping.bindings().describe(Action::Fire), "Mouse left / Pad RT / Pad A");
    mapping.beginCapture(Action::LookBack);
    mapping.setButton(SDL_CONTROLLER_BUTTON_X, true);
    step();
    EXPECT_EQ(mapping.bindings().describe(Action::LookBack), "Space / Mouse middle / Pad X");

    // With the cursor free (as on the controls page) a mouse button is taken too, though it flies nothing.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_X2;
    mapping.handle(click);
    step();
    EXPECT_TRUE(mapping.pressedSources().empty()) << "no rebinding asked for: the free mouse is ignored";
    mapping.beginCapture(Action::Boost);
    // The button is still down from the click that was ignored. Releasing it first makes the next
    // event a new press for the capture to take.
    click.type = SDL_MOUSEBUTTONUP;
    mapping.handle(click);
    click.type = SDL_MOUSEBUTTONDOWN;
    mapping.handle(click);
    step();
    EXPECT_EQ(mapping.bindings().describe(Action::Boost), "B / Left Shift / Mouse forward / Pad LB");

    const InputBindings before = mapping.bindings();
    mapping.beginCapture(Action::Up);
    // Neither key is taken and the capture goes on waiting, until Escape ends it with the bindings
    // as they were.
    key("F1", true); // help and fullscreen keep their keys
    key("F11", true);
    step();
    EXPECT_EQ(mapping.capturing(), Action::Up);
    key("Escape", true);
    step();
    EXPECT_FALSE(mapping.capturing());
    EXPECT_EQ(mapping.bindings(), before);
}

TEST_F(MappingTest, SuspendedItLiftsEverythingButStillReportsPresses) {
    key("Space", true);
    key("D", true);
    step();
    step();
    mapping.setSuspended(true);
    key("Return", true);
    step();
    // The keys are still down, yet the fingers lift in the very first frame; the stick doesn't run
    // back slowly as it does when its key is released.
    for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Ended) << t.fingerId;
    EXPECT_EQ(events(input), "GunButton- ");
    // Space and D went down in earlier frames, so Return is the one new press. A menu can read it
    // here while flying is suspended.
    ASSERT_EQ(mapping.pressedSources().size(), 1u);
    EXPECT_EQ(mapping.pressedSources()[0], InputSource::key(SDL_SCANCODE_RETURN));
    step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(MappingTest, HelpListsTheCurrentBindings) {
    auto joined = [&] {
        std::string all;
        for (const auto& l : mapping.helpLines()) all += l + "\n";
        return all;
    };
    EXPECT_NE(joined().find("Next camera: C / Pad Y"), std::string::npos) << joined();
    InputBindings b = mapping.bindings();
    b.rebind(Action::Camera, InputSource::key(SDL_SCANCODE_F5));
    mapping.setBindings(b);
    // The new key replaces C, and the gamepad button stays. The lines are built from the bindings
    // in force at the time of the call.
    EXPECT_NE(joined().find("Next camera: F5 / Pad Y"), std::string::npos) << joined();
    mapping.setMouseFlight(false);
    EXPECT_NE(joined().find("drag on the left half"), std::string::npos) << joined();
}

struct BadMapping {
    const char* json;
    const char* fragment; // expected in the error
};

TEST(InputMappingFile, MalformedMappingsAreRejectedWithTheFaultNamed) {
    // The path in front of a message names the entry at fault, as in stick.radius or
    // bindings.up.keys. In [0.3, 1.5] one number out of range is enough to refuse the pair. The
    // last case needs its newline escaped for the error to stay on one line.
    const BadMapping cases[] = {
        {"{ \"stick\": ", "not valid JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"stik": {}})", "unknown entry \"stik\""},
        {R"({"stick": {"radius": "big"}})", "stick.radius: expected a number"},
        {R"({"stick": {"radius": -4}})", "stick.radius: must be above 0"},
        {R"({"stick": {"curve": 0}})", "stick.curve: must be above 0"},
        {R"({"stick": {"keyDeflection": [0.3, 1.5]}})", "stick.keyDeflection: must be in [0, 1]"},
        {R"({"bindings": {"up": {"keys": ["Nope"]}}})", "bindings.up.keys: unknown key \"Nope\""},
        {R"({"bindings": {"fire": {"pad": ["trigger"]}}})",
         "bindings.fire.pad: unknown gamepad button or axis \"trigger\""},
        {R"({"bindings": {"fire": {"mouse": ["thumb"]}}})",
         "bindings.fire.mouse: unknown mouse button \"thumb\""},
        {R"({"bindings": {"jump": {"keys": ["J"]}}})", "bindings: unknown action \"jump\""},
        {R"({"bindings": {"up": {"key": ["W"]}}})", "bindings.up: unknown entry \"key\""},
        {R"({"mouse": {"mode": "trackball"}})", "mouse.mode: expected \"flight\" or \"touch\""},
        {R"({"fire": {"point": [0.5]}})", "fire.point: expected two numbers"},
        {R"({"tilt": {"axes": ["rightx"]}})", "tilt.axes: expected two axis names"},
        // Hostile values the JSON library itself refuses with an exception of another kind.
        {R"({"_comment": 1e999})", "not valid JSON"},
        {R"({"stick": {"radius": -1e999}})", "not valid JSON"},
        {R"({"stick": [1, 2]})", "stick"},
        {R"({"fire": 7})", "fire"},
        {R"({"tilt": {"steerKeys": true, "ease": [null]}})", "tilt.ease"},
        {R"({"bindings": [1e999]})", "not valid JSON"},
        {R"({"bindings": {"up": {"keys": [null]}}})", "bindings.up.keys"},
        {R"({"bindings": {"up": {"keys": "W"}}})", "bindings.up.keys"},
        {"{\"sti\\nck\": {}}", "unknown entry \"sti\\nck\""},
    };
    for (const BadMapping& c : cases) {
        std::string error;
        EXPECT_FALSE(InputMapping::parse(c.json, error).has_value()) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " gave: " << error;
        // load() puts the error into a single log line, so a raw newline from the file must not
        // get into it.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(InputMappingFile, GivenEntriesOverrideTheBuiltInOnes) {
    std::string error;
    auto config =
        InputMapping::parse(R"({"stick": {"radius": 40}, "bindings": {"boost": {"keys": ["X"]}}})", error);
    ASSERT_TRUE(config) << error;
    EXPECT_FLOAT_EQ(config->stickRadius, 40.0f);
    EXPECT_EQ(config->stickCenter, InputMapping::builtIn().stickCenter);
    // Boost is left with X alone: a binding in a file replaces the action's whole list, mouse and
    // gamepad inputs included. rebind() differs in that it keeps the other devices.
    EXPECT_EQ(config->bindings.of(Action::Boost), std::vector<InputSource>{InputSource::key(SDL_SCANCODE_X)})
        << "a binding replaces the built-in one";
    EXPECT_EQ(config->bindings.of(Action::Fire), InputMapping::builtIn().bindings.of(Action::Fire));
}

TEST(InputMappingFile, BrokenFileLogsOneLineAndFallsBackToTheBuiltInControls) {
    const auto file = std::filesystem::path(VOLANTIS_TEST_BINARY_DIR) / "broken_mapping.json";
    // "Space" is the name that is accepted, so "Spacebar" makes the whole file fail. The temporary
    // stream closes here, before load() reads the file.
    std::ofstream(file) << R"({"bindings": {"fire": {"keys": ["Spacebar"]}}})";
    LogCapture log;
    const InputMapping mapping = InputMapping::load(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("broken_mapping.json"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Spacebar"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(mapping.bindings(), InputMapping::builtIn().bindings);
    std::filesystem::remove(file);
}

TEST(InputMappingFile, ShippedFileLoadsCleanlyAndMatchesTheBuiltInControls) {
    LogCapture log;
    const InputMapping mapping =
        InputMapping::load(std::filesystem::path(VOLANTIS_SOURCE_DATA_DIR) / "input" / "desktop.json");
    // The message is evaluated just when the check fails, and then there is a first line to read.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    // The shipped file and the built-in controls hold the same values twice. A change to the
    // bindings, keyDeflection or curve in one of them has to be made in the other.
    EXPECT_EQ(mapping.bindings(), InputMapping::builtIn().bindings);
    EXPECT_EQ(mapping.bindings().toJson(), InputMapping::builtIn().bindings.toJson());
    EXPECT_EQ(mapping.config().keyDeflection, InputMapping::builtIn().keyDeflection);
    EXPECT_EQ(mapping.config().curve, InputMapping::builtIn().curve);
    // The cast relies on the actions being numbered from 0 to ActionCount - 1 without gaps.
    for (int i = 0; i < ActionCount; ++i)
        EXPECT_FALSE(mapping.bindings().of(static_cast<Action>(i)).empty())
            << actionName(static_cast<Action>(i)) << " has no default";
}

} // namespace
