#include "InputTestSupport.h"

#include "platform/core/Log.h"
#include "platform/input/InputMapping.h"

#include <cmath>
#include <fstream>
#include <set>

namespace {

using namespace engine;
using inputtest::findTouch;

constexpr int W = 1280, H = 720;

// Reads the touches inside a rectangle (bottom-left origin, bounds inclusive) the way the game's drag stick
// does: the drag is the finger (y from the top) minus a trail point that closes half the gap every frame; a
// finger's first frame gives none.
struct DragReader {
    float x0, y0, x1, y1;
    Vector2 trail;
    Vector2 read(const Input& input) {
        Vector2 result;
        for (const Touch& t : input.touches()) {
            if (t.position.x < x0 || t.position.x > x1 || t.position.y < y0 || t.position.y > y1) continue;
            const Vector2 p{t.position.x, H - t.position.y};
            if (t.phase == TouchPhase::Began) {
                trail = p;
                continue;
            }
            result = p - trail;
            trail = Vector2::lerp(trail, p, 0.5f);
        }
        return result;
    }
};

DragReader stickArea() { return {0, 0, W / 2, H - 100, {}}; }

class MappingTest : public inputtest::InputFixture {
protected:
    InputMapping mapping;
    void step(float dt = 1.0f / 60.0f) {
        mapping.update(input, dt, W, H);
        input.beforeUpdate();
    }
    void key(const char* name, bool down) { ASSERT_TRUE(mapping.setKey(name, down)) << name; }
};

TEST_F(MappingTest, HeldSteeringKeyDragsSteadilyInsideTheStickAreaAndLetsGo) {
    DragReader reader = stickArea();
    const Vector2 centre{0.25f * W, 0.45f * H};
    key("D", true);
    step();
    const Touch* first = findTouch(input, mapping.stickFinger());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->phase, TouchPhase::Began);
    EXPECT_EQ(first->position, centre);
    reader.read(input);

    std::set<int> ids;
    float weakest = 2.0f;
    for (int frame = 1; frame < 1200; ++frame) { // 20 s: the finger runs out of room several times
        step();
        const Vector2 drag = reader.read(input);
        for (const Touch& t : input.touches()) {
            ids.insert(t.fingerId);
            EXPECT_LE((t.position - centre).length(), 120.0f + 1.5f) << "frame " << frame;
        }
        EXPECT_NEAR(drag.y, 0.0f, 1e-3f);
        EXPECT_GT(drag.x, 0.0f) << "frame " << frame;
        if (frame > 40) weakest = std::min(weakest, drag.x);
    }
    EXPECT_GT(weakest, 0.99f) << "once eased in, a held key is full deflection (a drag of 1 px) every frame";
    EXPECT_EQ(ids.size(), 2u) << "a second finger took over when the first ran out of room";

    key("D", false);
    step();
    for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(mapping.stickDown());
}

TEST_F(MappingTest, UpDragsUpTheScreen) {
    DragReader reader = stickArea();
    key("Up", true);
    Vector2 next;
    for (int i = 0; i < 30; ++i) {
        step();
        next = reader.read(input);
    }
    EXPECT_LT(next.y, 0.0f) << "screen y from the top shrinks when dragging up";
    EXPECT_NEAR(next.x, 0.0f, 1e-4f);
}

TEST_F(MappingTest, GamepadStickDeflectsInProportionPastTheDeadZone) {
    DragReader reader = stickArea();
    mapping.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f); // inside the dead zone
    step();
    EXPECT_EQ(input.touchCount(), 0);
    mapping.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
    Vector2 drag;
    for (int i = 0; i < 120; ++i) {
        step();
        drag = reader.read(input);
    }
    EXPECT_NEAR(drag.x, -(0.6f - 0.2f) / 0.8f, 1e-3f);
}

TEST_F(MappingTest, FireHoldsAStillFingerInTheRightHalf) {
    key("Space", true);
    step();
    EXPECT_EQ(inputtest::describe(input), "2002:Began@(960, 360)");
    step();
    EXPECT_EQ(inputtest::describe(input), "2002:Stationary@(960, 360)");
    key("Space", false);
    mapping.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f); // not pulled far enough
    step();
    EXPECT_EQ(inputtest::describe(input), "2002:Ended@(960, 360)");
    mapping.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
    step();
    EXPECT_EQ(inputtest::describe(input), "2002:Began@(960, 360)");
}

TEST_F(MappingTest, HudButtonsGetOnePressAndOneReleaseByName) {
    auto events = [&] {
        std::string out;
        for (const auto& e : input.buttonEvents()) out += e.button + (e.pressed ? "+ " : "- ");
        return out;
    };
    key("B", true);
    step();
    EXPECT_EQ(events(), "BoostButton+ ");
    mapping.setButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    key("2", true);
    step();
    EXPECT_EQ(events(), "RocketButton+ ") << "boost is still held: no second press";
    key("B", false);
    step();
    EXPECT_EQ(events(), "") << "the shoulder still holds boost";
    mapping.setButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    key("2", false);
    key("P", true);
    step();
    EXPECT_EQ(events(), "BoostButton- RocketButton- PauseButton+ ");
}

TEST_F(MappingTest, ThrottleTapsTheStripForTwoFramesWhileTheStickFingerStepsAside) {
    key("Left Shift", true); // +0.25 from 0
    step();
    EXPECT_EQ(inputtest::describe(input), "2003:Began@(160, 25)");
    step();
    EXPECT_EQ(inputtest::describe(input), "2003:Ended@(160, 25)");
    key("Left Shift", false);
    key("Tab", true); // full throttle: the strip's inclusive right edge
    key("A", true);
    step();
    EXPECT_EQ(inputtest::describe(input), "2003:Began@(640, 25)");
    EXPECT_FLOAT_EQ(mapping.throttle(), 1.0f);
    step();
    EXPECT_FALSE(mapping.stickDown());
    step();
    EXPECT_TRUE(mapping.stickDown()) << "steering resumes after the tap";
    key("Left Ctrl", true);
    step();
    EXPECT_FALSE(mapping.stickDown());
    const Touch* tap = findTouch(input, InputMapping::ThrottleFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_FLOAT_EQ(tap->position.x, 0.75f * 640.0f);
    const Touch* stick = findTouch(input, mapping.stickFinger());
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->phase, TouchPhase::Ended) << "one finger on the left half at a time";
}

TEST_F(MappingTest, TiltFollowsKeysAndRightStickThenReturnsToNeutral) {
    input.setAcceleration({0.1f, 0.2f, 0.3f}); // from another source: left alone while the mapping is idle
    step();
    EXPECT_EQ(input.acceleration(), (Vector3{0.1f, 0.2f, 0.3f}));
    mapping.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    for (int i = 0; i < 120; ++i) step();
    EXPECT_NEAR(input.acceleration().x, 0.4f, 1e-3f);
    EXPECT_NEAR(input.acceleration().y, -0.3f, 1e-6f);
    EXPECT_EQ(input.touchCount(), 0) << "the right stick does not touch the drag stick";
    mapping.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    key("W", true);
    for (int i = 0; i < 120; ++i) step();
    EXPECT_NEAR(input.acceleration().x, 0.0f, 1e-3f);
    EXPECT_NEAR(input.acceleration().y, -0.3f + 0.8f, 1e-3f);
    key("W", false);
    step();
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
    EXPECT_EQ(input.touchCount(), 2);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    mapping.handle(focus);
    step();
    for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Ended) << t.fingerId;
    // Space holds the gun button as well as the fire finger: both held buttons let go.
    ASSERT_EQ(input.buttonEvents().size(), 2u);
    for (const auto& e : input.buttonEvents()) EXPECT_FALSE(e.pressed) << e.button;
}

struct BadMapping {
    const char* json;
    const char* fragment; // expected in the error
};

TEST(InputMappingFile, MalformedMappingsAreRejectedWithTheFaultNamed) {
    const BadMapping cases[] = {
        {"{ \"stick\": ", "not valid JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"stik": {}})", "unknown entry \"stik\""},
        {R"({"stick": {"radius": "big"}})", "stick.radius: expected a number"},
        {R"({"stick": {"radius": -4}})", "stick.radius: must be above 0"},
        {R"({"stick": {"up": {"keys": ["Nope"]}}})", "stick.up.keys: unknown key \"Nope\""},
        {R"({"fire": {"pad": ["trigger"]}})", "fire.pad: unknown gamepad button or axis \"trigger\""},
        {R"({"fire": {"point": [0.5]}})", "fire.point: expected two numbers"},
        {R"({"throttle": {"controls": [{"keys": ["Tab"], "step": 1, "value": 1}]}})",
         "throttle.controls[0]: give either"},
        {R"({"buttons": [{"keys": ["B"]}]})", "buttons[0]: needs a \"name\""},
        {R"({"tilt": {"axes": ["rightx"]}})", "tilt.axes: expected two axis names"},
        {R"({"help": "press keys"})", "help: expected a list of strings"},
    };
    for (const BadMapping& c : cases) {
        std::string error;
        EXPECT_FALSE(InputMapping::parse(c.json, error).has_value()) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(InputMappingFile, GivenEntriesOverrideTheBuiltInOnes) {
    std::string error;
    auto config = InputMapping::parse(
        R"({"stick": {"radius": 40}, "buttons": [{"name": "X", "keys": ["X"]}], "help": ["one"]})", error);
    ASSERT_TRUE(config) << error;
    EXPECT_FLOAT_EQ(config->stickRadius, 40.0f);
    EXPECT_EQ(config->stickCenter, InputMapping::builtIn().stickCenter);
    ASSERT_EQ(config->buttons.size(), 1u) << "a list replaces the built-in list";
    EXPECT_EQ(config->buttons[0].control.keys, std::vector<SDL_Scancode>{SDL_SCANCODE_X});
    EXPECT_EQ(InputMapping(*config).helpLines(), std::vector<std::string>{"one"});
}

TEST(InputMappingFile, BrokenFileLogsOneLineAndFallsBackToTheBuiltInControls) {
    const auto file = std::filesystem::path(VOLANTIS_TEST_BINARY_DIR) / "broken_mapping.json";
    std::ofstream(file) << R"({"fire": {"keys": ["Spacebar"]}})";
    LogCapture log;
    const InputMapping mapping = InputMapping::load(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("broken_mapping.json"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Spacebar"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(mapping.helpLines(), InputMapping::builtIn().help);
    std::filesystem::remove(file);
}

TEST(InputMappingFile, ShippedFileLoadsCleanlyAndMatchesTheBuiltInControls) {
    LogCapture log;
    const InputMapping mapping =
        InputMapping::load(std::filesystem::path(VOLANTIS_SOURCE_DATA_DIR) / "input" / "desktop.json");
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_FALSE(mapping.helpLines().empty());
    EXPECT_EQ(mapping.helpLines(), InputMapping::builtIn().help);
    ASSERT_EQ(mapping.config().buttons.size(), InputMapping::builtIn().buttons.size());
    for (std::size_t i = 0; i < mapping.config().buttons.size(); ++i)
        EXPECT_EQ(mapping.config().buttons[i].name, InputMapping::builtIn().buttons[i].name);
}

} // namespace
