// The six stages as a player starts them: `volantis --autoplay` fighting each one headless, the story chain
// from stage 1 through the stage-completed scene, and one frame of each stage drawn offscreen.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

struct StageRun {
    const char* scene;
    const char* map;
};

constexpr StageRun Stages[] = {{"rpgpp_lt_scene_1.9", "Woodlands"},    {"rpgpp_lt_scene_1.8", "Desert"},
                               {"rpgpp_lt_scene_1.7", "LonelyIsland"}, {"rpgpp_lt_scene_1.5", "Alpine"},
                               {"rpgpp_lt_scene_1.6", "Arctic"},       {"rpgpp_lt_scene_1.10", "Asia"}};

void PrintTo(const StageRun& s, std::ostream* os) { *os << s.map; }

using programtest::summaryOf;

class StageProgram : public programtest::ProgramTest {
protected:
    // stdout of the program; `status` its exit status.
    std::string run(const std::string& args, int& status, const std::string& env = "") const {
        const programtest::Result r = ProgramTest::run(args, env);
        status = r.status;
        return r.out;
    }
    std::string stderrText() const { return testfiles::readFile(dir_ / "stderr.txt"); }
    std::string pref(const std::string& key) const {
        int status = -1;
        return run("--profile '" + profile() + "' prefs get " + key, status);
    }
};

class StageAutoplay : public StageProgram, public ::testing::WithParamInterface<StageRun> {};

TEST_P(StageAutoplay, LoadsFightsAndClearsWaves) {
    int status = -1;
    const std::string out =
        run(std::string("--headless --scene ") + GetParam().scene +
                " --autoplay --mode story --seed 3 --dt 0.02 --frames 9000 --profile '" + profile() + "'",
            status);
    ASSERT_EQ(status, 0) << stderrText();
    const std::string summary = summaryOf(out);
    SCOPED_TRACE(summary);
    std::smatch m;
    const std::regex re(std::string("stage ") + GetParam().scene +
                        ", mode story, waves cleared ([0-9]+)/([0-9]+), kills ([0-9]+)");
    ASSERT_TRUE(std::regex_search(summary, m, re));
    EXPECT_GE(std::stoi(m[1]), 1) << "the first wave falls";
    EXPECT_GE(std::stoi(m[2]), 6);
    EXPECT_GT(std::stoi(m[3]), 0);
    EXPECT_EQ(stderrText().find("data/"), std::string::npos) << "no data error";
}

INSTANTIATE_TEST_SUITE_P(StageList, StageAutoplay, ::testing::ValuesIn(Stages),
                         [](const ::testing::TestParamInfo<StageRun>& p) {
                             return std::string(p.param.map);
                         });

// (The autoplay run through stage 1 into the completed scene, with its reward and the unlock of stage 2, is
// in AutoplayProgramTest.) Each further entry into the completed scene pays again, once.
TEST_F(StageProgram, EveryEntryIntoTheCompletedScenePaysOnce) {
    int status = -1;
    for (int entry = 1; entry <= 3; ++entry) {
        run("--headless --scene StageDone --frames 5 --profile '" + profile() + "'", status);
        ASSERT_EQ(status, 0) << stderrText();
        EXPECT_EQ(pref("Diamonds"), std::to_string(10 * entry) + "\n");
        EXPECT_EQ(pref("Coins"), std::to_string(1000 * entry) + "\n");
    }
}

TEST_F(StageProgram, TheCompletedScenesButtonLeadsToTheMenu) {
    std::ofstream(dir_ / "press.replay") << "# the CONTINUE button\n5 press 1 screen 0.5 0.28\n6 release 1\n";
    int status = -1;
    const std::string out =
        run("--headless --scene StageDone --frames 120 --input '" + (dir_ / "press.replay").string() +
                "' --dump /UI/TopBar --profile '" + profile() + "'",
            status);
    EXPECT_EQ(status, 0) << stderrText();
    EXPECT_NE(out.find("\"/UI/TopBar\""), std::string::npos) << "the menu's balances are up";
}

TEST_F(StageProgram, TheCompletedScenesButtonWithoutAMenuSceneStays) {
    // The game's data with the menu taken out.
    const auto data = dir_ / "data";
    std::filesystem::copy(std::string(VOLANTIS_SOURCE_DATA_DIR), data,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(data / "scenes" / "Menu.json");
    std::ofstream(dir_ / "press.replay") << "# the CONTINUE button\n5 press 1 screen 0.5 0.28\n6 release 1\n";
    int status = -1;
    const std::string out =
        run("--headless --scene StageDone --frames 120 --input '" + (dir_ / "press.replay").string() +
                "' --dump /UI/Title --profile '" + profile() + "'",
            status, "VOLANTIS_DATA_DIR='" + data.string() + "'");
    EXPECT_EQ(status, 0) << stderrText();
    EXPECT_NE(out.find("\"/UI/Title\""), std::string::npos) << "still on the completed scene";
}

// One frame of each stage drawn offscreen: the world under the HUD, the health bar where the layout puts it.
class StageScreenshot : public StageProgram, public ::testing::WithParamInterface<StageRun> {};

TEST_P(StageScreenshot, DrawsTheWorldUnderTheHUD) {
    programtest::Screenshot shot;
    screenshot(std::string("--scene ") + GetParam().scene + " --frames 3 --profile '" + profile() + "'",
               shot);
    if (!shot.pixels) return;
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_GT(shot.sampledColours(), 200u) << "sky, ground and scenery, not one cleared colour";
    const stbi_uc* health = shot.at(154, 29);
    EXPECT_GT(health[0], 180);
    EXPECT_LT(health[1], 110);
}

INSTANTIATE_TEST_SUITE_P(StageList, StageScreenshot, ::testing::ValuesIn(Stages),
                         [](const ::testing::TestParamInfo<StageRun>& p) {
                             return std::string(p.param.map);
                         });

// Paused, the panel lies over the gun sight in the middle of the screen: no HUD mark draws over it.
TEST_F(StageProgram, ThePausePanelCoversTheGunSight) {
    std::ofstream(dir_ / "pause.replay") << "2 escape\n";
    programtest::Screenshot shot;
    screenshot("--scene rpgpp_lt_scene_1.9 --frames 8 --input '" + (dir_ / "pause.replay").string() +
                   "' --profile '" + profile() + "'",
               shot);
    if (!shot.pixels) return;
    // The sight's ring sits within 16 px of the centre, between the panel's labels; the panel there is dark.
    for (int dy = -16; dy <= 16; dy += 2)
        for (int dx = -16; dx <= 16; dx += 2) {
            const stbi_uc* p = shot.at(640 + dx, 360 + dy);
            ASSERT_LT(p[0] + p[1] + p[2], 3 * 90) << "a bright mark at " << dx << "," << dy;
        }
}

} // namespace
