// The screens with buttons that come up during a flight, driven as a player would: with the default mouse
// controls (mouse flight, the cursor held while flying) the mouse clicks their buttons, and the keys alone or
// the pad alone get through them too.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

constexpr const char* Stage = "rpgpp_lt_scene_1.9";

// Pitching down from the start, the aircraft hits the ground before frame 640.
constexpr const char* DiveIntoTheGround = "0 key down S\n640 key up S\n";

class FlightScreens : public programtest::ProgramTest {
protected:
    programtest::Result play(const std::string& replay, int frames, const std::string& dumps = "") const {
        std::ofstream(dir_ / "run.replay") << replay;
        return run(std::string("--headless --scene ") + Stage + " --frames " + std::to_string(frames) +
                   " --input '" + (dir_ / "run.replay").string() + "' --profile '" + profile() + "' " +
                   dumps);
    }
    // The objects --dump printed after the run (the game's own lines come before them).
    static nlohmann::json dumped(const std::string& out, const std::string& path) {
        const auto line = out.rfind("\n{\n");
        const std::size_t start = line != std::string::npos ? line + 1
                                  : out.starts_with("{\n")  ? 0
                                                            : out.size();
        const nlohmann::json all = nlohmann::json::parse(out.substr(start), nullptr, false);
        return all.is_object() && all.contains(path) ? all[path] : nlohmann::json();
    }
    static int modeOf(const std::string& out) {
        const nlohmann::json manager = dumped(out, "/GameManager");
        for (const auto& c : manager.value("components", nlohmann::json::array()))
            if (c["type"] == "GameUI") return c["Mode"].get<int>();
        return -1;
    }
};

TEST_F(FlightScreens, TheDeathScreenAnswersTheMouseTheKeysAndThePad) {
    struct Case {
        const char* label;
        const char* input; // after the crash
        bool menu;
        int mode; // the in-game menu's mode at the end, when still in the stage: 0 once the stage restarted
    };
    // TRY AGAIN is at 39.5 % of the screen's height from the bottom, MAIN MENU at 31.7 %.
    const Case cases[] = {
        {"nothing pressed", "", false, 1},
        {"TRY AGAIN clicked", "700 mouse down left screen 0.5 0.395\n701 mouse up left screen 0.5 0.395\n",
         false, 0},
        {"MAIN MENU clicked", "700 mouse down left screen 0.5 0.317\n701 mouse up left screen 0.5 0.317\n",
         true, -1},
        {"Enter on the first button", "700 key down Return\n701 key up Return\n", false, 0},
        {"Escape, then Enter", "700 escape\n710 key down Return\n711 key up Return\n", true, -1},
        {"pad A on the first button", "700 pad down a\n701 pad up a\n", false, 0},
        {"pad B, then pad A", "700 pad down b\n701 pad up b\n710 pad down a\n711 pad up a\n", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(profile());
        // Dumping an object the scene at the end lacks fails the run: the menu's balances, or the stage's
        // menu.
        const programtest::Result r = play(std::string(DiveIntoTheGround) + c.input, 800,
                                           c.menu ? "--dump /UI/TopBar" : "--dump /GameManager");
        ASSERT_EQ(r.status, 0) << r.err;
        if (!c.menu) EXPECT_EQ(modeOf(r.out), c.mode);
    }
}

// RESTART on the pause screen reloads the stage, which then flies with no further input: the aircraft is
// somewhere else 200 frames later.
TEST_F(FlightScreens, RestartFromThePauseScreenFliesOn) {
    const std::string replay =
        "60 escape\n120 mouse down left screen 0.5 0.332\n121 mouse up left screen 0.5 0.332\n";
    nlohmann::json at[2];
    const int frames[2] = {500, 700};
    for (int i = 0; i < 2; ++i) {
        const programtest::Result r = play(replay, frames[i], "--dump /Plane1 --dump /GameManager");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(modeOf(r.out), 0) << "playing, not paused";
        at[i] = dumped(r.out, "/Plane1").value("position", nlohmann::json());
        ASSERT_TRUE(at[i].is_array()) << r.out.substr(0, 300);
    }
    EXPECT_NE(at[0], at[1]) << "the restarted flight moves";
}

// Reached from a flight with the mouse flying, the completed-stage scene frees the cursor: a click on
// CONTINUE leads to the menu. CONTINUE has the focus from the start, so the first Enter or pad A is the
// press, and Escape leaves it there.
TEST_F(FlightScreens, TheCompletedScenesButtonAnswersAtOnce) {
    struct Case {
        const char* label;
        const char* input;
    };
    const Case cases[] = {
        {"mouse", "5 mouse down left screen 0.5 0.28\n6 mouse up left screen 0.5 0.28\n"},
        {"Enter", "5 key down Return\n6 key up Return\n"},
        {"pad A", "5 pad down a\n6 pad up a\n"},
        {"Escape, then Enter", "5 escape\n15 key down Return\n16 key up Return\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(profile());
        std::ofstream(dir_ / "done.replay") << c.input;
        const programtest::Result r =
            run("--headless --scene StageDone --frames 120 --input '" + (dir_ / "done.replay").string() +
                "' --profile '" + profile() + "' --dump /UI/TopBar");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(dumped(r.out, "/UI/TopBar").is_null()) << "the menu's balances are up";
    }
}

// While the player flies, the held cursor's click is the fire button, not a press on whatever lies under it:
// a click where the pause button is drawn does not pause.
TEST_F(FlightScreens, AClickWhileFlyingFires) {
    const programtest::Result r = play(
        "60 mouse down left screen 0.5 0.95\n90 mouse up left screen 0.5 0.95\n", 120, "--dump /GameManager");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(modeOf(r.out), 0);
}

} // namespace

namespace {

// The hangar's way out, by mouse, keys and pad: the question, then Yes ends the program at once, with the
// profile saved (the two Escapes later never come: had nothing answered, the first would open the question
// and the second close it).
TEST_F(FlightScreens, TheHangarQuitsOnYes) {
    struct Case {
        const char* label;
        const char* input;
    };
    const Case cases[] = {
        {"mouse", "10 mouse down left screen 0.127 0.083\n11 mouse up left screen 0.127 0.083\n"
                  "20 mouse down left screen 0.413 0.436\n21 mouse up left screen 0.413 0.436\n"},
        {"keys", "10 key down Escape\n11 key up Escape\n20 key down Left\n21 key up Left\n"
                 "30 key down Return\n31 key up Return\n"},
        {"pad", "10 pad down b\n11 pad up b\n20 pad down dpleft\n21 pad up dpleft\n30 pad down a\n"
                "31 pad up a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(profile());
        std::ofstream(dir_ / "quit.replay")
            << c.input << "100 key down Escape\n101 key up Escape\n150 key down Escape\n151 key up Escape\n";
        const programtest::Result r =
            run("--headless --scene Menu --frames 200 --input '" + (dir_ / "quit.replay").string() +
                "' --profile '" + profile() + "' --dump /UI/QuitPrompt");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"active\": true"), std::string::npos) << "the question is up as the game ends";
        EXPECT_EQ(run("--profile '" + profile() + "' prefs get Sensivity").out.substr(0, 4), "0.85")
            << "saved";
    }
}

// No (or Escape again) leaves the question and the hangar stays.
TEST_F(FlightScreens, TheHangarStaysOnNo) {
    std::ofstream(dir_ / "stay.replay") << "10 key down Escape\n11 key up Escape\n20 key down Return\n"
                                           "21 key up Return\n";
    const programtest::Result r =
        run("--headless --scene Menu --frames 60 --input '" + (dir_ / "stay.replay").string() +
            "' --profile '" + profile() + "' --dump /UI/QuitPrompt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"active\": false"), std::string::npos);
}

} // namespace
