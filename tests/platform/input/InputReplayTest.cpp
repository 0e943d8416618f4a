/*
 * Tests recorded input written as text lines of frame number, event and arguments. The playback
 * tests parse a text, apply it frame by frame to the fixture's Input, and compare the touches,
 * button events and acceleration that come out with expected values. Within a frame the order is
 * replay, then mapping, then the input's frame boundary, because key and mouse lines reach the
 * Input through the mapping. The screen size is static state shared between tests, so the fixture
 * sets and restores it. The parser tests compare error messages, with their source name and line
 * number.
 */
#include "InputTestSupport.h"

#include "platform/input/InputReplay.h"
#include "platform/render/Screen.h"

#include <fstream>

namespace {

using namespace engine;

// A parse error is recorded as a non-fatal failure with its message, and an empty replay is
// returned, so the calling test runs on without dereferencing an empty result.
InputReplay parseOk(std::string_view text) {
    std::string error;
    auto replay = InputReplay::parse(text, error);
    EXPECT_TRUE(replay) << error;
    return replay ? std::move(*replay) : InputReplay{};
}

class ReplayTest : public inputtest::InputFixture {
protected:
    // The expected positions depend on this size: a press at screen fractions 0.75 0.5 lands at
    // (750, 250).
    void SetUp() override { Screen::setSize(1000, 500); }
    // The size outlives the fixture, and the resize test leaves it at 640 x 360, so it has to be
    // put back for whatever test runs next.
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }
    // Runs frames 0..frames-1 as the program does: replay, mapping, then the frame's input sampling.
    std::vector<std::string> play(InputReplay& replay, int frames, InputMapping* mapping = nullptr) {
        std::vector<std::string> seen;
        for (int f = 0; f < frames; ++f) {
            // Applied before the mapping's update, so a key line for frame f already shows in the
            // touches returned for frame f.
            replay.apply(f, input, mapping);
            if (mapping) mapping->update(input, 1.0f / 60.0f, Screen::width(), Screen::height());
            seen.push_back(frame());
        }
        return seen;
    }
};

TEST_F(ReplayTest, FingersPlayBackFrameByFrameInPixelsOrScreenFractions) {
    InputReplay replay = parseOk(R"(# a tap and a drag
0 press 1 100 200
1 move 1 110 200
3 release 1
3 press 2 screen 0.75 0.5   # fire area
4 release 2
)");
    // Frame 2 has no line, so finger 1 is held and reads Stationary. Frame 3 has two lines, and
    // both touches are listed together. An ended touch is listed for one frame only, which leaves
    // frame 5 empty.
    EXPECT_EQ(play(replay, 6),
              (std::vector<std::string>{"1:Began@(100, 200)", "1:Moved@(110, 200)", "1:Stationary@(110, 200)",
                                        "1:Ended@(110, 200) 2:Began@(750, 250)", "2:Ended@(750, 250)", ""}));
    EXPECT_TRUE(replay.finished());
}

TEST_F(ReplayTest, AccelerationEscapeButtonsAndCancel) {
    InputReplay replay = parseOk("0 accel 0.6 -0.3 0\n0 escape\n0 button BoostButton down\n"
                                 "1 press 4 10 10\n2 cancel\n");
    // Only frame 0 is played, so its button event is still in the list when it is checked; frames
    // 1 and 2 are then stepped by hand.
    play(replay, 1);
    EXPECT_EQ(input.acceleration(), (Vector3{0.6f, -0.3f, 0.0f}));
    EXPECT_TRUE(input.escapeDown());
    ASSERT_EQ(input.buttonEvents().size(), 1u);
    EXPECT_EQ(input.buttonEvents()[0].button, "BoostButton");
    replay.apply(1, input, nullptr);
    frame();
    replay.apply(2, input, nullptr);
    // Cancel ends the finger held since frame 1 at its last position, with phase Canceled and not
    // Ended.
    EXPECT_EQ(frame(), "4:Canceled@(10, 10)");
}

TEST_F(ReplayTest, KeysFeedTheMappingAndAreSkippedWithoutOne) {
    const char* text = "0 key down Space\n0 key down Left Ctrl\n2 key up Space\n2 pad down leftshoulder\n";
    InputReplay withMapping = parseOk(text);
    InputMapping mapping;
    const auto seen = play(withMapping, 3, &mapping);
    EXPECT_EQ(seen[0], "2002:Began@(750, 250) 2003:Began@(0, 25)");
    EXPECT_EQ(seen[2], "2002:Ended@(750, 250)");
    // Frame 2: Space lets the gun button go, the shoulder button presses boost.
    ASSERT_EQ(input.buttonEvents().size(), 2u);
    // The order of the two events is left open: each is checked by its name, with pressed expected
    // true for BoostButton and false for GunButton.
    for (const auto& e : input.buttonEvents()) {
        EXPECT_TRUE(e.button == "GunButton" || e.button == "BoostButton") << e.button;
        EXPECT_EQ(e.pressed, e.button == "BoostButton") << e.button;
    }

    InputReplay alone = parseOk(text);
    // The fixture's Input still carries state from the first replay. Cancelling and passing two
    // frame boundaries lets leftover touches be reported and dropped, so the empty strings below
    // speak for the second replay alone.
    input.cancelAll();
    frame();
    frame();
    EXPECT_EQ(play(alone, 3), (std::vector<std::string>{"", "", ""}));
}

TEST_F(ReplayTest, MouseWheelAndResizeReachTheMappingAndTheScreen) {
    InputReplay replay =
        parseOk("0 mouse down left\n1 wheel -1\n2 mouse up left\n2 mouse move 30 0\n3 resize 640 360\n");
    InputMapping mapping;
    mapping.setMouseCaptured(true);
    std::vector<std::string> buttons;
    // Written out instead of calling play(), which returns touches only, while this test needs the
    // button events of every frame.
    for (int f = 0; f < 4; ++f) {
        replay.apply(f, input, &mapping);
        mapping.update(input, 1.0f / 60.0f, Screen::width(), Screen::height());
        frame();
        std::string line;
        for (const auto& e : input.buttonEvents()) line += e.button + (e.pressed ? "+ " : "- ");
        buttons.push_back(line);
    }
    // The left button is held from frame 0 to frame 2. The wheel notch in frame 1 hands the held
    // press from GunButton to RocketButton, so the release in frame 2 lets go of RocketButton.
    EXPECT_EQ(buttons,
              (std::vector<std::string>{"GunButton+ ", "GunButton- RocketButton+ ", "RocketButton- ", ""}));
    EXPECT_GT(mapping.mouseDeflection().x, 0.0f);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    int resized = 0;
    InputReplay again = parseOk("0 resize 800 600\n");
    // With a callback the size goes to the callback; the replay above had none and changed Screen
    // directly.
    again.apply(0, input, &mapping, [&](int w, int h) { resized = w * h; });
    EXPECT_EQ(resized, 800 * 600) << "a window resizes itself";
}

TEST_F(ReplayTest, SkippedFramesCatchUpAndEarlierFramesReplayNothing) {
    InputReplay replay = parseOk("2 press 1 5 5\n5 release 1\n");
    // Jumping straight to frame 4 still plays the press of frame 2, but not the release of frame
    // 5. Going back to frame 1 plays nothing again, so the finger is merely Stationary, and the
    // replay stays unfinished while the release is pending.
    replay.apply(4, input, nullptr);
    EXPECT_EQ(frame(), "1:Began@(5, 5)");
    replay.apply(1, input, nullptr);
    EXPECT_EQ(frame(), "1:Stationary@(5, 5)");
    EXPECT_EQ(replay.lastFrame(), 5);
    EXPECT_FALSE(replay.finished());
}

struct BadReplay {
    const char* text;
    const char* error;
};

TEST(InputReplayParse, BadLinesNameTheSourceAndLine) {
    // Blank and comment lines count towards the line number, as the third row shows. Range errors
    // quote the number as it was written: 4294967297 is 2^32 + 1, which would become finger 1 if
    // it were cut to 32 bits before the check.
    const BadReplay cases[] = {
        {"0 press 1 10\n", "replay:1: missing y"},
        {"0 press 1 ten 10\n", "replay:1: x: not a number: ten"},
        {"\n# fine\n1 hover 2\n", "replay:3: unknown event \"hover\""},
        {"x press 1 1 1\n", "replay:1: frame: not a whole number: x"},
        {"-1 escape\n", "replay:1: frame must not be negative"},
        {"5 escape\n4 escape\n", "replay:2: frame 4 comes after frame 5"},
        {"0 key down Spacebar\n", "replay:1: unknown key \"Spacebar\""},
        {"0 key sideways W\n", "replay:1: expected down or up, got sideways"},
        {"0 pad down trigger\n", "replay:1: unknown gamepad button \"trigger\""},
        {"0 axis leftx\n", "replay:1: missing axis value"},
        {"0 release 1 2\n", "replay:1: unexpected 2"},
        {"0 accel 1 2\n", "replay:1: missing z"},
        {"0 button Boost\n", "replay:1: missing down or up"},
        {"0 mouse down thumb\n", "replay:1: unknown mouse button \"thumb\""},
        {"0 mouse down wheelup\n", "replay:1: unknown mouse button \"wheelup\""},
        {"0 mouse sideways\n", "replay:1: expected down, up or move, got sideways"},
        {"0 mouse move 3\n", "replay:1: missing dy"},
        {"0 wheel up\n", "replay:1: notches: not a whole number: up"},
        {"0 resize 0 10\n", "replay:1: width: 0 is outside 1 to 16384"},
        // Values past any real session: each once overflowed or allocated without end.
        {"0 wheel -2147483648\n", "replay:1: notches: -2147483648 is outside -100 to 100"},
        {"0 wheel 2147483647\n", "replay:1: notches: 2147483647 is outside -100 to 100"},
        {"0 resize 9223372036854775807 1\n", "replay:1: width: 9223372036854775807 is outside 1 to 16384"},
        {"0 resize 640 16385\n", "replay:1: height: 16385 is outside 1 to 16384"},
        {"0 press 4294967297 1 1\n", "replay:1: finger: 4294967297 is outside 0 to 1023"},
        {"0 release -1\n", "replay:1: finger: -1 is outside 0 to 1023"},
        {"0 press 1 inf 1\n", "replay:1: x: inf is outside -1000000 to 1000000"},
        {"0 accel nan 0 0\n", "replay:1: x: nan is outside -1000000 to 1000000"},
        {"0 mouse move 1e30 0\n", "replay:1: dx: 1e30 is outside -1000000 to 1000000"},
        {"0 axis leftx 1.5\n", "replay:1: axis value: 1.5 is outside -1 to 1"},
    };
    for (const BadReplay& c : cases) {
        // A fresh string for each case, so a message left by the previous case cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(InputReplay::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputReplayParse, LoadNamesTheFileInErrors) {
    const auto file = std::filesystem::path(VOLANTIS_TEST_BINARY_DIR) / "bad_replay.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() opens it. The lines end in \r\n, and the carriage return must not be
    // taken for the finger argument.
    std::ofstream(file) << "0 press 1 1 1\r\n1 release\r\n";
    std::string error;
    EXPECT_FALSE(InputReplay::load(file, error));
    EXPECT_EQ(error, file.string() + ":2: missing finger");
    EXPECT_FALSE(InputReplay::load(file.string() + ".missing", error));
    EXPECT_EQ(error, file.string() + ".missing: cannot read the file");
    std::filesystem::remove(file);
    // Only plain files: no folder, device, or kernel view of live state (the game's own memory).
    for (const char* notAFile : {"/proc/self/mem", "/proc/self/status", "/dev/zero", "/sys/kernel/uevent_seqnum"}) {
        // These paths exist only on some systems; the others are passed over.
        if (!std::filesystem::exists(notAFile)) continue;
        EXPECT_FALSE(InputReplay::load(notAFile, error)) << notAFile;
        EXPECT_EQ(error, std::string(notAFile) + ": is not a regular file");
    }
    EXPECT_FALSE(InputReplay::load(VOLANTIS_TEST_BINARY_DIR, error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
}

} // namespace
