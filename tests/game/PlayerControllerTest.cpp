// Touch areas, drag and throttle maths, tilt steering, firing and the stored control settings.

#include "CockpitTestSupport.h"

#include "aircraft/MouseLock.h"
#include "aircraft/PlayerController.h"
#include "aircraft/TouchScreenVal.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Toggle.h"
#include "stage/VolantisGame.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using cockpittest::ScreenSize;
using engine::Input;
using engine::Rect;
using engine::TouchPhase;
using engine::Vector2;
using flighttest::FlightFixture;
using VolantisKit::FlightSystem;
using VolantisKit::PlayerController;

// A weapon selector that counts the shots asked of it.
class CountingWeapons : public OrdnexWeaponSystem::WeaponController {
    VOLANTIS_COMPONENT(CountingWeapons)
public:
    int launches = 0;
    void LaunchWeapon() { ++launches; }
    void reflect(engine::Reflector& r) override {
        // The launch request is bound here by its message name, so a shot sent as a message ends
        // up in this counter instead of firing anything.
        r.method(msgs::LaunchWeapon, &CountingWeapons::LaunchWeapon);
    }
};

// The player's aircraft with its controller on a 1920 x 1080 screen; activation has run.
struct Pilot {
    // Members are built in this order and destroyed in reverse: the screen size has to be in place
    // before the controller activates, as it cuts its touch areas from it.
    ScreenSize screen{1920, 1080};
    FlightFixture f;
    FlightSystem* plane = nullptr;
    PlayerController* pc = nullptr;
    CountingWeapons* weapons = nullptr;

    explicit Pilot(const std::map<std::string, int>& profile = {{"controls", 1}, {"axis", 1}},
                   float sensitivity = 1.0f) {
        // The profile is written before the first frame, because the controller reads its choices
        // when it activates. The key Sensivity is spelt as it is stored.
        for (const auto& [key, value] : profile) f.store.setInt(key, value);
        f.store.setFloat("Sensivity", sensitivity);
        f.flightCamera();
        plane = &f.aircraft({.gravity = false});
        weapons = &plane->object().addComponent<CountingWeapons>();
        pc = &plane->object().addComponent<PlayerController>();
        f.run();
    }
    Input& input() { return Input::of(f.engine); }
};

TEST(TouchAreas, SplitTheScreenAtActivation) {
    struct Case {
        int w, h;
        Rect stick, fire, sw, slice;
    };
    // The origin is the lower left corner. The stick takes the left half except its top 100
    // pixels, which are the switch area; the fire area is the whole right half. The lowest 50
    // pixels of the left half are the throttle strip and lie inside the stick area, so a finger
    // there does both.
    const Case cases[] = {
        {1920, 1080, {0, 0, 960, 980}, {960, 0, 960, 1080}, {0, 980, 960, 100}, {0, 0, 960, 50}},
        // Half an odd width rounds down.
        {1281, 721, {0, 0, 640, 621}, {640, 0, 640, 721}, {0, 621, 640, 100}, {0, 0, 640, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ScreenSize screen(c.w, c.h);
        FlightFixture f;
        PlayerController& pc = f.aircraft().object().addComponent<PlayerController>();
        f.run();
        EXPECT_EQ(pc.controllerTouch.AreaTouch, c.stick);
        EXPECT_EQ(pc.fireTouch.AreaTouch, c.fire);
        EXPECT_EQ(pc.switchTouch.AreaTouch, c.sw);
        EXPECT_EQ(pc.sliceTouch.AreaTouch, c.slice);
        EXPECT_EQ(pc.sliceTouch.slideVal, Vector2(0, 0)); // starts at the area's corner
    }
}

TEST(TouchScreenVal, PressCountsFingersInsideThatDidNotMove) {
    struct Case {
        const char* label;
        Vector2 from, to; // to == from: the finger rests
        int restFrames;   // frames after landing before the test
        bool pressed;
        Vector2 slide;
    };
    // The throttle strip: (0, 0, 960, 50).
    const Case cases[] = {
        {"landed this frame", {480, 20}, {480, 20}, 0, true, {0.5f, 0.4f}},
        {"resting", {480, 20}, {480, 20}, 1, true, {0.5f, 0.4f}},
        {"moving", {480, 20}, {500, 25}, 1, false, {500.0f / 960, 0.5f}},
        {"right and top edges belong to the area", {960, 50}, {960, 50}, 0, true, {1.0f, 1.0f}},
        {"just outside", {960.5f, 20}, {960.5f, 20}, 0, false, {0, 0}},
        {"above", {480, 51}, {480, 51}, 0, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Engine e;
        Input& in = Input::of(e);
        TouchScreenVal strip(Rect(0, 0, 960, 50), &in);
        in.press(1, c.from);
        in.beforeUpdate();
        // Input takes in the finger's position at each beforeUpdate(). Sending the same position
        // again makes the finger rest; a new one makes it move.
        for (int i = 0; i < c.restFrames; ++i) {
            in.move(1, c.to);
            in.beforeUpdate();
        }
        // OnTouchPress() updates slideVal as well, so it has to be called first. A moving finger
        // is no press but still slides: (500, 25) in the 960 x 50 strip gives 0.52 and 0.5. A
        // finger outside leaves the slide at the area's corner, (0, 0).
        EXPECT_EQ(strip.OnTouchPress(), c.pressed);
        EXPECT_TRUE(Vector2::approximatelyEqual(strip.slideVal, c.slide)) << strip.slideVal;
    }
}

TEST(TouchScreenVal, SlideIsMeasuredAgainstTheFarEdge) {
    // An area away from the corner: the fraction is of x + width, not of the width.
    engine::Engine e;
    Input& in = Input::of(e);
    TouchScreenVal area(Rect(100, 100, 100, 100), &in);
    in.press(1, {150, 200});
    in.beforeUpdate();
    // The result is not needed; the call is made for the slide it writes. x is (150 - 100) / (100
    // + 100) = 0.25, where a fraction of the width would give 0.5. For an area at the origin, like
    // the throttle strip, both agree.
    area.OnTouchPress();
    EXPECT_TRUE(Vector2::approximatelyEqual(area.slideVal, {50.0f / 200, 100.0f / 200})) << area.slideVal;
}

TEST(TouchScreenVal, DragTrailsHalfTheGapEachFrame) {
    struct Case {
        const char* label;
        Vector2 move; // screen pixels, y up
        bool fixdrag;
        std::vector<Vector2> directions; // from the frame of the move on (y down)
    };
    const Case cases[] = {
        {"right, then resting", {10, 0}, true, {{10, 0}, {5, 0}, {2.5f, 0}, {1.25f, 0}, {0.625f, 0}}},
        {"up on screen is negative y", {0, 10}, true, {{0, -10}, {0, -5}, {0, -2.5f}}},
        {"without fixdrag the trailing point stays", {10, 0}, false, {{10, 0}, {10, 0}, {10, 0}}},
    };
    ScreenSize screen(1920, 1080);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Engine e;
        Input& in = Input::of(e);
        TouchScreenVal stick(Rect(0, 0, 960, 980), &in);
        const Vector2 start{100, 500};
        in.press(1, start);
        in.beforeUpdate();
        // The landing call has to be made: it puts the trailing point under the finger, and the
        // later directions are measured from there.
        EXPECT_EQ(stick.OnDragDirection(c.fixdrag), Vector2(0, 0)); // no direction on landing
        in.move(1, start + c.move);
        // The finger moves once and then rests, while the trailing point closes half the gap after
        // each call: 10, 5, 2.5. Without fixdrag it stays where the finger landed, so the
        // direction remains 10.
        for (const Vector2& expected : c.directions) {
            in.beforeUpdate();
            EXPECT_TRUE(Vector2::approximatelyEqual(stick.OnDragDirection(c.fixdrag), expected)) << expected;
        }
    }
}

TEST(TouchScreenVal, FingersOutsideTheAreaGiveNothing) {
    engine::Engine e;
    Input& in = Input::of(e);
    TouchScreenVal stick(Rect(0, 0, 960, 980), &in);
    in.press(1, {1500, 500});
    in.beforeUpdate();
    in.move(1, {1520, 500});
    in.beforeUpdate();
    EXPECT_EQ(stick.OnDragDirection(true), Vector2(0, 0));
    EXPECT_FALSE(stick.OnTouchPress());
}

TEST(PlayerControl, StickDragSteersFromTheSecondFrame) {
    // Sensitivity 1 with "axis" 1: roll gain 3, pitch gain 2, yaw gain 1; full scheme, limits (2, 1).
    struct Case {
        const char* label;
        Vector2 move;
        float roll, pitch;
    };
    // The drag is cut to a deflection of at most 1. Roll is then 1 x 5 x 0.7 = 3.5, cut to 2, and
    // 0.02 x 2 x 3 = 0.12. Half a pixel gives 1.75, under the limit, so 0.105. Pitch is cut to 1:
    // 0.02 x 1 x 2 = 0.04.
    const Case cases[] = {
        {"right: full deflection clamped to the roll limit", {10, 0}, 0.02f * 2 * 3, 0},
        {"half a pixel right: half deflection", {0.5f, 0}, 0.02f * (0.5f * 5 * 0.7f) * 3, 0},
        {"up: nose up, clamped to the pitch limit", {0, 10}, 0, 0.02f * 1 * 2},
        {"down: nose down", {0, -10}, 0, -0.02f * 1 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Pilot p;
        p.input().press(1, {300, 500});
        p.f.run();
        EXPECT_EQ(p.plane->roll, 0.0f); // landing gives no direction
        EXPECT_EQ(p.plane->pitch, 0.0f);
        p.input().move(1, Vector2(300, 500) + c.move);
        p.f.run();
        EXPECT_NEAR(p.plane->roll, c.roll, 1e-6f);
        EXPECT_NEAR(p.plane->pitch, c.pitch, 1e-6f);
        EXPECT_TRUE(p.plane->FixedX);
        EXPECT_FALSE(p.plane->FixedY);
        EXPECT_TRUE(p.plane->FixedZ);
    }
}

// The same drag asks for 3.5 of roll, which is cut to 2; the yaw term of 1.5 passes no such limit
// and adds 0.03 in one frame.
TEST(PlayerControl, StickYawUsesTheUnclampedDirection) {
    Pilot p;
    p.input().press(1, {300, 500});
    p.f.run();
    p.input().move(1, {310, 500});
    p.f.run();
    // c.x = 1: yaw += 1 x 5 x 0.3 x dt x 1, after the physics step has decayed the previous rate (0).
    EXPECT_NEAR(p.plane->yaw, 1.5f * flighttest::Frame, 1e-6f);
}

TEST(PlayerControl, TiltSteering) {
    struct Case {
        const char* label;
        engine::Vector3 a;
        float roll, pitch, yaw;
    };
    const float dt = flighttest::Frame;
    // The neutral angle is y = -0.3. A sideways tilt of 0.6 is multiplied by 5 to give 3: roll is
    // cut to 2 and adds 0.12, yaw keeps 3 and adds 0.06. With y = -0.5 the pitch input is -0.5,
    // within the limit of 1, and adds -0.02.
    const Case cases[] = {
        {"held at the neutral angle", {0, -0.3f, 0}, 0, 0, 0},
        // axis.x = 3: the roll input is clamped to 2, the yaw term is not.
        {"tilted right", {0.6f, -0.3f, 0}, dt * 2 * 3, 0, dt * 3.0f},
        {"tilted back: nose up, clamped to the pitch limit", {0, 0.7f, 0}, 0, dt * 1 * 2, 0},
        {"tilted forward a little", {0, -0.5f, 0}, 0, dt * (-0.1f * 5) * 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Pilot p({{"controls", 1}, {"axis", 1}, {"gyro", 1}});
        ASSERT_TRUE(p.pc->Acceleration);
        // The constructor has already flown a frame with tilt on and no acceleration set, which
        // can leave turn rates behind, so they are cleared before the measured frame.
        p.plane->roll = p.plane->pitch = p.plane->yaw = 0;
        p.input().setAcceleration(c.a);
        p.f.run();
        EXPECT_NEAR(p.plane->roll, c.roll, 1e-6f);
        EXPECT_NEAR(p.plane->pitch, c.pitch, 1e-6f);
        EXPECT_NEAR(p.plane->yaw, c.yaw, 1e-6f);
        // Tilt leaves FixedX off, where the stick turns it on; FixedZ is on in both schemes.
        EXPECT_FALSE(p.plane->FixedX);
        EXPECT_FALSE(p.plane->FixedY);
        EXPECT_TRUE(p.plane->FixedZ);
    }
}

TEST(PlayerControl, ThrottleStripSetsAndKeepsTheThrottle) {
    struct Case {
        float x;
        float throttle;
    };
    // The throttle is the finger's x over the strip's width: 480 / 960 = 0.5, and the right edge
    // at 960 still counts as inside and gives 1.
    for (const Case& c : {Case{480, 0.5f}, Case{960, 1.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.x);
        Pilot p;
        p.input().press(1, {c.x, 20});
        p.f.run();
        EXPECT_FLOAT_EQ(p.plane->speedDelta, c.throttle);
        p.input().release(1);
        p.f.run(3);
        EXPECT_FLOAT_EQ(p.plane->speedDelta, c.throttle); // kept with no finger in the strip
    }
}

TEST(PlayerControl, FullThrottleStopsTheSpeedDecay) {
    Pilot p;
    p.input().press(1, {960, 20});
    p.f.run(); // the throttle is read after this frame's physics step
    // The speed is set only after the throttle has been taken in, so all ten physics steps run at
    // full throttle; a step at a lower throttle could already let it decay.
    p.plane->MoveSpeed = 130;
    p.f.run(10);
    EXPECT_FLOAT_EQ(p.plane->MoveSpeed, 130);
}

TEST(PlayerControl, ThrottleStripAlsoSteers) {
    Pilot p;
    p.input().press(1, {480, 20});
    p.f.run();
    p.input().move(1, {490, 20});
    p.f.run();
    EXPECT_GT(p.plane->roll, 0.0f);
}

TEST(PlayerControl, FireAreaLaunchesWhileAFingerRests) {
    struct Case {
        const char* label;
        bool fireActive;
        Vector2 at;
        bool slide;
        int launches; // over four frames
    };
    const Case cases[] = {
        {"held still", true, {1500, 500}, false, 4},
        {"sliding: only the landing frame", true, {1500, 500}, true, 1},
        {"weapon button not held", false, {1500, 500}, false, 0},
        {"finger on the stick side", true, {500, 500}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Pilot p;
        p.pc->FireActive = c.fireActive;
        p.input().press(1, c.at);
        for (int i = 0; i < 4; ++i) {
            // The first frame is the landing. From then on the finger is sent 5, 10 and 15 pixels
            // to the right, so it has moved in each later frame and does not count as a press.
            if (c.slide && i > 0) p.input().move(1, c.at + Vector2(5.0f * static_cast<float>(i), 0));
            p.f.run();
        }
        EXPECT_EQ(p.weapons->launches, c.launches);
    }
}

TEST(PlayerControl, InactiveOrWithoutAircraftDoesNothing) {
    Pilot p;
    p.pc->Active = false;
    p.pc->FireActive = true;
    // One finger rests in the fire area and one in the throttle strip, so an active controller
    // would launch and set the throttle to 0.5.
    p.input().press(1, {1500, 500});
    p.input().press(2, {480, 20});
    p.f.run(2);
    EXPECT_EQ(p.weapons->launches, 0);
    EXPECT_EQ(p.plane->speedDelta, 0.0f);

    p.pc->Active = true;
    // This destroys the flight model component and not its object, so the controller on the same
    // object keeps running. p.plane must not be used after this.
    p.f.engine.destroy(*p.plane);
    p.f.run(2); // no flight model any more: nothing to drive, no crash
    EXPECT_FALSE(p.pc->flight);
}

TEST(PlayerControl, RegistersAsThePlayersController) {
    Pilot p;
    EXPECT_EQ(VolantisKit::VolantisGame::playerController.get(), p.pc);
}

// The settings panel: four toggles, each bound in scene data to its handler on the aircraft.
struct Panel {
    engine::Toggle* gyro;
    engine::Toggle* full;
    engine::Toggle* rotate;
    engine::Toggle* radar;
    engine::SceneObject* radarDisplay;
    engine::SceneObject* settings;
};

Panel addPanel(FlightFixture& f, engine::SceneObject& plane) {
    auto toggle = [&](const char* name, const char* handler) {
        engine::Toggle& t = f.scene().createObject(name).addComponent<engine::Toggle>();
        // The toggle calls its handler by name on the aircraft, as scene data does, so a renamed
        // handler would break the binding without a compile error.
        t.onValueChanged.push_back(engine::UiCall{&plane, handler});
        return &t;
    };
    Panel p{toggle("Gyro", "Gyroscope"),         toggle("SecondC", "SecondControl"),
            toggle("RotateCamera", "RotateCam"), toggle("RadarOption", "RadarActivate"),
            &f.scene().createObject("Radar"),    &f.scene().createObject("Settings")};
    p.settings->setActive(false);
    return p;
}

// Call this before the first frame: activation writes the stored choices into these toggles and
// the radar display.
void wire(PlayerController& pc, const Panel& p) {
    pc.Gyro = p.gyro;
    pc.SecondC = p.full;
    pc.RotateCamera = p.rotate;
    pc.RadarOption = p.radar;
    pc.Radar = p.radarDisplay;
    pc.Settings = p.settings;
}

TEST(PlayerControlSettings, ActivationFollowsTheStoredChoices) {
    struct Case {
        const char* label;
        std::map<std::string, int> profile;
        bool simple, gyro, rotate, radar;
    };
    // The full scheme needs a stored 1; a missing key and any other number, such as 5, mean the
    // simple one.
    const Case cases[] = {
        {"new player", {}, true, false, false, false},
        {"everything on",
         {{"controls", 1}, {"gyro", 1}, {"rotate", 1}, {"radar", 1}},
         false,
         true,
         true,
         true},
        {"full controls only", {{"controls", 1}}, false, false, false, false},
        {"any other value is the simple scheme", {{"controls", 5}}, true, false, false, false},
        {"tilt and radar", {{"gyro", 1}, {"radar", 1}}, true, true, false, true},
        {"camera rotation", {{"rotate", 1}}, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScreenSize screen(1920, 1080);
        FlightFixture f;
        for (const auto& [key, value] : c.profile) f.store.setInt(key, value);
        VolantisKit::FlightView& view = f.flightCamera();
        // The view starts with the opposite of the expected value, so the check passes only if
        // activation writes the stored choice.
        view.RotateAlongTarget = !c.rotate;
        FlightSystem& plane = f.aircraft();
        PlayerController& pc = plane.object().addComponent<PlayerController>();
        const Panel panel = addPanel(f, plane.object());
        wire(pc, panel);
        f.run();
        EXPECT_EQ(pc.flight.get(), &plane);
        EXPECT_EQ(pc.View.get(), &view);
        EXPECT_EQ(pc.SimpleControl, c.simple);
        EXPECT_EQ(plane.SimpleControl, c.simple);
        EXPECT_EQ(panel.full->isOn(), !c.simple);
        EXPECT_EQ(pc.Acceleration, c.gyro);
        EXPECT_EQ(panel.gyro->isOn(), c.gyro);
        EXPECT_EQ(view.RotateAlongTarget, c.rotate);
        EXPECT_EQ(panel.rotate->isOn(), c.rotate);
        EXPECT_EQ(panel.radar->isOn(), c.radar);
        EXPECT_EQ(panel.radarDisplay->activeSelf(), c.radar);
    }
}

TEST(PlayerControlSettings, TogglesStoreTheChoiceThroughTheirHandlers) {
    struct Case {
        const char* key;
        engine::Toggle* Panel::*toggle;
    };
    const Case cases[] = {{"gyro", &Panel::gyro},
                          {"controls", &Panel::full},
                          {"rotate", &Panel::rotate},
                          {"radar", &Panel::radar}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ScreenSize screen(1920, 1080);
        FlightFixture f;
        VolantisKit::FlightView& view = f.flightCamera();
        FlightSystem& plane = f.aircraft();
        PlayerController& pc = plane.object().addComponent<PlayerController>();
        const Panel panel = addPanel(f, plane.object());
        wire(pc, panel);
        f.run();

        (panel.*c.toggle)->click();
        EXPECT_EQ(f.store.getInt(c.key), 1);
        // The toggles that were not clicked are checked too: each setting has to agree with its
        // own toggle, so a handler that changes the wrong one fails.
        EXPECT_EQ(pc.Acceleration, panel.gyro->isOn());
        EXPECT_EQ(pc.SimpleControl, !panel.full->isOn());
        EXPECT_EQ(view.RotateAlongTarget, panel.rotate->isOn());
        EXPECT_EQ(panel.radarDisplay->activeSelf(), panel.radar->isOn());

        (panel.*c.toggle)->click();
        EXPECT_EQ(f.store.getInt(c.key), 0);
        EXPECT_FALSE(pc.Acceleration);
        EXPECT_TRUE(pc.SimpleControl);
        EXPECT_FALSE(view.RotateAlongTarget);
        EXPECT_FALSE(panel.radarDisplay->activeSelf());
    }
}

TEST(PlayerControlSettings, SettingsPanelPausesWhileOpen) {
    ScreenSize screen(1920, 1080);
    FlightFixture f;
    VolantisKit::FlightView& view = f.flightCamera();
    FlightSystem& plane = f.aircraft();
    PlayerController& pc = plane.object().addComponent<PlayerController>();
    const Panel panel = addPanel(f, plane.object());
    wire(pc, panel);
    f.run();

    // Stored elsewhere while the panel was closed; opening it applies tilt and camera rotation.
    f.store.setInt("gyro", 1);
    f.store.setInt("rotate", 1);
    // The same call opens and closes the panel. No toggle is clicked here, so opening has to read
    // the store again; time stops while the panel shows.
    pc.SettingsActive();
    EXPECT_TRUE(panel.settings->activeSelf());
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(pc.Acceleration);
    EXPECT_TRUE(view.RotateAlongTarget);

    pc.SettingsActive();
    EXPECT_FALSE(panel.settings->activeSelf());
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
}

TEST(PlayerControlSettings, NoSettingsPanelDoesNotPause) {
    // No Settings object is wired here, so if time stopped there would be no panel on screen to
    // resume the game from.
    Pilot p;
    p.pc->SettingsActive();
    EXPECT_EQ(p.f.engine.time().timeScale(), 1.0f);
}

TEST(MouseLock, LockingHidesAndHoldsTheCursor) {
    struct Case {
        bool locked;
        bool visible;
        engine::CursorLockMode mode;
    };
    engine::Engine e;
    // Locking comes first and unlocking last, so the static flag is false again for the tests that
    // follow, and the second case starts from a locked cursor.
    for (const Case& c : {Case{true, false, engine::CursorLockMode::Locked},
                          Case{false, true, engine::CursorLockMode::None}}) {
        SCOPED_TRACE(c.locked);
        MouseLock::MouseLocked(e, c.locked);
        EXPECT_EQ(MouseLock::mouseLocked, c.locked);
        EXPECT_EQ(Input::of(e).cursorVisible(), c.visible);
        EXPECT_EQ(Input::of(e).cursorLock(), c.mode);
    }
}

} // namespace
