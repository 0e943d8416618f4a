// Drives the real program through the menus by pressing their buttons by name, as a click does.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class MenuProgram : public programtest::ProgramTest {
protected:
    // Runs the program with these arguments (and the profile); returns its standard output.
    std::string run(const std::string& args, int* status = nullptr) const {
        const programtest::Result r = ProgramTest::run("--profile '" + profile() + "' " + args);
        if (status) *status = r.status;
        return r.out;
    }
    std::string pref(const std::string& key) const {
        std::string v = run("prefs get " + key);
        while (!v.empty() && v.back() == '\n') v.pop_back();
        return v;
    }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
};

TEST_F(MenuProgram, StartsInTheMenu) {
    int status = -1;
    const std::string out = run("--headless --frames 2 --inspect", &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(out.find("CharacterSelection"), std::string::npos) << out.substr(0, 400);
    EXPECT_NE(out.find("Mainmeu"), std::string::npos);
}

// From a fresh profile with coins: buy an armour upgrade, confirm the free aircraft, start stage 1 in story
// mode.
TEST_F(MenuProgram, FromTheMenuIntoTheFirstStage) {
    run("prefs set Coins int 500");
    const auto replay = write("menu.txt", "5 button UpgradesButton down\n"
                                          "6 button UpgradesButton up\n"
                                          "8 button ArmorCoins down\n"
                                          "9 button ArmorCoins up\n"
                                          "11 button Close down\n"
                                          "12 button Close up\n"
                                          "14 button Play down\n"
                                          "15 button Play up\n"
                                          "110 button StoryMode down\n"
                                          "111 button StoryMode up\n");
    int status = -1;
    const std::string out =
        run("--headless --frames 260 --input '" + replay.string() + "' --inspect", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(pref("Coins"), "300");
    EXPECT_EQ(pref("HP"), "15");
    EXPECT_EQ(pref("LevelArmor"), "1");
    EXPECT_EQ(pref("PriceCoin"), "350");
    EXPECT_EQ(pref("CharacterSelected"), "0");
    EXPECT_EQ(pref("GameMode"), "1");
    EXPECT_EQ(pref("activescene"), "0");
    const std::string lines = logText();
    EXPECT_NE(lines.find("Starting stage 1 (rpgpp_lt_scene_1.9) in story mode"), std::string::npos) << lines;
    const bool stageExists = std::filesystem::exists(std::filesystem::path(VOLANTIS_SOURCE_DATA_DIR) /
                                                     "scenes" / "rpgpp_lt_scene_1.9.json");
    if (stageExists) {
        // The stage is running, with its mode component.
        EXPECT_NE(out.find("GameMode"), std::string::npos) << out.substr(0, 600);
        EXPECT_EQ(out.find("SliderMenu"), std::string::npos);
    } else {
        // Without the stage's scene the request is a log line and the carousel stays.
        EXPECT_NE(lines.find("Scene change to \"rpgpp_lt_scene_1.9\" failed"), std::string::npos) << lines;
        EXPECT_NE(out.find("SliderMenu"), std::string::npos);
    }
}

TEST_F(MenuProgram, LockedStagesStayShutAndPaintIsKept) {
    run("prefs set Tutorial int 2");
    const auto replay = write("menu.txt", "5 button ColorsBut down\n"
                                          "6 button ColorsBut up\n"
                                          "8 button Red down\n"
                                          "9 button Red up\n"
                                          "11 button Play down\n"
                                          "12 button Play up\n"
                                          "100 button Next down\n"
                                          "101 button Next up\n"
                                          "160 button StoryMode down\n"
                                          "161 button StoryMode up\n");
    int status = -1;
    run("--headless --frames 240 --input '" + replay.string() + "'", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(pref("Color"), "5");
    EXPECT_EQ(pref("activescene"), "1");
    EXPECT_EQ(logText().find("Starting stage"), std::string::npos) << "stage 2 is locked";
}

// The player-level panel in the hangar takes the kills of past flights into its bar at half a bar a second;
// a full bar raises the level by one (one level a visit) and the kills beyond it wait for the next visit.
struct LevelCase {
    const char* name;
    int level; // 0: not in the profile
    int xpKills;
    float barBefore; // below 0: not in the profile
    int levelAfter;
    float barAfter;
    int xpAfter;
};

class MenuPlayerLevel : public MenuProgram, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MenuPlayerLevel, TheBarTakesInThePastFlightsKills) {
    const LevelCase& c = GetParam();
    if (c.level > 0) run("prefs set currentlevel int " + std::to_string(c.level));
    if (c.barBefore >= 0.0f) run("prefs set barsave float " + std::to_string(c.barBefore));
    run("prefs set XPkill int " + std::to_string(c.xpKills));
    int status = -1;
    // Four seconds at 90 frames a second: long enough for the bar to fill from empty and more.
    const std::string out = run("--headless --frames 360 --dump /UI/Main/PlayerLevel/Badge/Level", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(pref("currentlevel"), std::to_string(c.levelAfter));
    EXPECT_EQ(pref("XPkill"), std::to_string(c.xpAfter)) << "the kills are in the bar now, or still waiting";
    EXPECT_NEAR(std::stof(pref("barsave")), c.barAfter, 0.02f);
    EXPECT_NE(out.find("\"text\": \"" + std::to_string(c.levelAfter) + "\""), std::string::npos)
        << "the panel shows the level: " << out;
}

INSTANTIATE_TEST_SUITE_P(
    Kills, MenuPlayerLevel,
    ::testing::Values(LevelCase{"TwentyOnAFreshProfileFillHalf", 0, 20, -1.0f, 1, 0.5f, 0},
                      LevelCase{"AHundredAtLevelOneRaiseOneLevel", 1, 100, -1.0f, 2, 0.0f, 60},
                      LevelCase{"LevelThreeTakesAHundredAndTwenty", 3, 60, 0.25f, 3, 0.75f, 0},
                      LevelCase{"TheRestOfABarCompletesIt", 2, 20, 0.9f, 3, 0.0f, 12}),
    [](const ::testing::TestParamInfo<LevelCase>& p) { return std::string(p.param.name); });

// The level bonuses are written when the hangar opens, from the level the profile holds then.
struct BonusCase {
    int level;
    const char* key;
    const char* value;
};

class MenuLevelBonus : public MenuProgram, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(MenuLevelBonus, IsWrittenWhenTheMenuStarts) {
    run("prefs set currentlevel int " + std::to_string(GetParam().level));
    int status = -1;
    run("--headless --frames 2", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(pref(GetParam().key), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuLevelBonus,
                         ::testing::Values(BonusCase{6, "Larmor", "50"}, BonusCase{7, "Lboost", "2"},
                                           BonusCase{12, "Lattack", "1"}, BonusCase{22, "Lboost", "60"}),
                         [](const ::testing::TestParamInfo<BonusCase>& p) {
                             return std::string(p.param.key) + std::to_string(p.param.level);
                         });

} // namespace
