/*
 * Hands argument lists to parseCommandLine() and reads back the options or the error. An empty
 * error means the line was accepted, so the tests of good input assert that before they look at
 * any option. Refused lines are gathered in one table at the end.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::parseCommandLine;

// A repeated --dump adds to a list in the order given.
TEST(CommandLine, ParsesRunOptions) {
    auto r = parseCommandLine({"--headless", "--scene", "Sandbox", "--frames", "5400", "--dt", "0.02",
                               "--seed", "7", "--profile", "/tmp/p.sqlite3", "--dump", "/Plane1", "--dump",
                               "/Enemy1", "--inspect"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Sandbox");
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(o.frames.has_value());
    EXPECT_EQ(*o.frames, 5400);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.profile, "/tmp/p.sqlite3");
    EXPECT_EQ(o.dumps, (std::vector<std::string>{"/Plane1", "/Enemy1"}));
    EXPECT_TRUE(o.inspect);
}

TEST(CommandLine, AutoplayAndTheStageMode) {
    struct Case {
        std::vector<std::string> args;
        bool autoplay;
        // Three states: empty when --mode is absent, 1 for story and 0 for deathmatch. As 0 is a
        // real choice, it must not be read as "not given".
        std::optional<int> mode;
    };
    const Case cases[] = {{{}, false, std::nullopt},
                          {{"--autoplay"}, true, std::nullopt},
                          {{"--mode", "story"}, false, 1},
                          {{"--autoplay", "--mode", "deathmatch"}, true, 0}};
    for (const Case& c : cases) {
        const auto r = parseCommandLine(c.args);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.options.autoplay, c.autoplay);
        EXPECT_EQ(r.options.mode, c.mode);
    }
}

TEST(CommandLine, DefaultsToNinetyFramesPerSecond) {
    auto r = parseCommandLine({});
    ASSERT_EQ(r.error, "");
    EXPECT_FLOAT_EQ(r.options.dt, 1.0f / 90.0f);
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_FALSE(r.options.headless);
    // dtGiven tells the default frame time from one typed by the user, even if the numbers are
    // equal.
    EXPECT_FALSE(r.options.dtGiven);
}

// A screenshot needs both a window and a frame count above zero; the table of bad input holds the
// refusals.
TEST(CommandLine, WindowedRunTakesAScreenshotAndAFixedFrameTime) {
    auto r = parseCommandLine({"--frames", "30", "--screenshot", "out/shot.png", "--dt", "0.05"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot, "out/shot.png");
    EXPECT_TRUE(r.options.dtGiven);
    EXPECT_FLOAT_EQ(r.options.dt, 0.05f);
}

// Whatever follows `prefs` is passed on untouched, so "--5" arrives as a value instead of failing
// as an unknown option. Run options such as --profile still count when they come before it.
TEST(CommandLine, PrefsTakesTheRestOfTheLine) {
    auto r = parseCommandLine({"--profile", "x.sqlite3", "prefs", "set", "Coins", "int", "--5"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.prefsCommand);
    EXPECT_EQ(r.options.profile, "x.sqlite3");
    EXPECT_EQ(r.options.prefsArgs, (std::vector<std::string>{"set", "Coins", "int", "--5"}));
}

TEST(CommandLine, RejectsBadInputWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--dt", "0"}, "--dt needs"},
        {{"--dt", "abc"}, "--dt needs"},
        {{"--dt", "nan"}, "--dt needs"},
        {{"--dt", "1e-45"}, "--dt needs a frame time in seconds, from 0.0001 to 1"},
        {{"--dt", "0.00009"}, "--dt needs"},
        {{"--dt", "1.5"}, "--dt needs"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--scene"}, "--scene needs"},
        {{"--dump", "Plane1"}, "--dump needs an object path"},
        {{"--headless", "prefs", "list"}, "prefs takes no run options"},
        {{"--screenshot"}, "--screenshot needs a PNG file path"},
        {{"--mode"}, "--mode needs story or deathmatch"},
        {{"--mode", "Story"}, "--mode needs story or deathmatch"},
        {{"--autoplay", "prefs", "list"}, "prefs takes no run options"},
        {{"--headless", "--frames", "3", "--screenshot", "shot.png"}, "--screenshot needs a window"},
        {{"--screenshot", "shot.png"}, "--screenshot needs --frames"},
        {{"--frames", "0", "--screenshot", "shot.png"}, "--screenshot needs --frames"},
        {{"--write-field-reference"}, "--write-field-reference needs a file path"},
    };
    for (const auto& c : cases) {
        auto r = parseCommandLine(c.args);
        // Only a part of the message is matched, so the rest can be reworded. The failure text
        // reads args[0], so a case here needs at least one argument.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << "args[0]=" << c.args[0] << " error=" << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

} // namespace
