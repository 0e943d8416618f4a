// The Woodlands stage played by the game's own pilot, as `volantis --autoplay` runs it headless.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using programtest::summaryOf;

// Drives the program through its command line; the tests then judge a flight by its printed
// summary, its log and the prefs it saved.
class AutoplayProgram : public programtest::ProgramTest {
protected:
    // stdout of the program, with its exit status.
    std::string run(const std::string& args, int& status) const {
        // Named with its class because this two-argument run hides the inherited one.
        const programtest::Result r = ProgramTest::run(args);
        status = r.status;
        return r.out;
    }
    // Time is fixed at 0.02 seconds a frame, so 6000 frames are 120 seconds of flight. The profile
    // name picks the save file, which lets a test fly twice without the flights sharing prefs.
    std::string autoplay(const std::string& mode, int seed, int frames, const std::string& profileName,
                         const std::string& extra = "") const {
        int status = -1;
        const std::string out =
            run("--headless --scene rpgpp_lt_scene_1.9 --autoplay --mode " + mode + " --seed " +
                    std::to_string(seed) + " --dt 0.02 --frames " + std::to_string(frames) + " --profile '" +
                    profile(profileName) + "' " + extra,
                status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }
    // Takes the first whole number after the name, so "kills 21" gives 21. A missing field gives
    // -1, which fails the lower bounds the tests set. The name goes into the pattern unescaped and
    // must hold no regex signs.
    static int field(const std::string& summary, const std::string& name) {
        std::smatch m;
        const std::regex re(name + " (-?[0-9]+)");
        return std::regex_search(summary, m, re) ? std::stoi(m[1]) : -1;
    }
};

TEST_F(AutoplayProgram, StoryModeIsFoughtThroughToTheStageCompletedScene) {
    // The flight's profile name has to lead to the same file as profile() without a name, through
    // which the prefs are read back below.
    const std::string out = autoplay("story", 3, 100000, "profile", "--dump /UI/Title");
    const std::string summary = summaryOf(out);
    SCOPED_TRACE(summary);
    EXPECT_NE(summary.find("stage rpgpp_lt_scene_1.9, mode story, waves cleared 6/6"), std::string::npos);
    EXPECT_NE(summary.find("completed yes"), std::string::npos);
    EXPECT_GT(field(summary, "player hp"), 0);
    EXPECT_GE(field(summary, "kills"), 20) << "most of the 26 enemies fall to the player";
    // At the stage's two kills a level, level 10 comes at the 20th kill, before the last wave is down, and
    // opens the portal to the next stage.
    EXPECT_GE(field(summary, "level"), 10);
    EXPECT_NE(summary.find("portal shown yes"), std::string::npos);
    EXPECT_GT(field(summary, "coins"), 0);
    EXPECT_NE(out.find("\"/UI/Title\""), std::string::npos) << "the run ends in StageDone";
    int status = -1;
    EXPECT_EQ(run("--profile '" + profile() + "' prefs get Stage2Unlocked", status), "1\n");
    EXPECT_EQ(run("--profile '" + profile() + "' prefs get onetime", status), "1\n");
    // The completed scene paid its reward once on entry: 10 diamonds, and 1000 coins on top of the flight's.
    EXPECT_EQ(run("--profile '" + profile() + "' prefs get Diamonds", status), "10\n");
    // 450 coins in the summary must be saved as 1450; the newline belongs to what prefs get
    // prints.
    EXPECT_EQ(run("--profile '" + profile() + "' prefs get Coins", status),
              std::to_string(field(summary, "coins") + 1000) + "\n");
    const std::string log = logText();
    EXPECT_NE(log.find("Spawning Wave: Final wave - Aces"), std::string::npos);
    EXPECT_NE(log.find("ALL WAVES COMPLETE! Looping..."), std::string::npos);
}

TEST_F(AutoplayProgram, DeathmatchKeepsSpawningAndNeverCompletes) {
    const std::string summary = summaryOf(autoplay("deathmatch", 2, 15000, "profile"));
    SCOPED_TRACE(summary);
    EXPECT_NE(summary.find("mode deathmatch"), std::string::npos);
    EXPECT_NE(summary.find("completed no"), std::string::npos);
    EXPECT_GT(field(summary, "kills"), 0);
    const std::string log = logText();
    EXPECT_EQ(log.find("Spawning Wave:"), std::string::npos) << "no wave spawner in deathmatch";
    int spawned = 0;
    // Each search starts one past the last hit, so the loop ends when none is left and spawned
    // holds the number of spawns logged.
    for (std::size_t at = log.find("Spawning Enemy:"); at != std::string::npos;
         at = log.find("Spawning Enemy:", at + 1))
        ++spawned;
    EXPECT_GT(spawned, 8) << "at most 6 fly at once: the population is refilled as enemies fall";
    int status = -1;
    // Testing for "not 1" also accepts a pref that was never written.
    EXPECT_NE(run("--profile '" + profile() + "' prefs get Stage2Unlocked", status), "1\n")
        << "deathmatch unlocks nothing by waves";
}

TEST_F(AutoplayProgram, TheSameSeedPlaysTheSameFlight) {
    const std::string a = summaryOf(autoplay("story", 5, 6000, "a"));
    const std::string b = summaryOf(autoplay("story", 5, 6000, "b"));
    // Two empty summaries would compare equal, so emptiness is ruled out first; the kill count
    // below likewise rules out a flight in which nothing happened.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_GT(field(a, "kills"), 0);
}

// Power-ups last for their flight: a second launch on the same profile flies as the first did, even with a
// count of damage power-ups in the profile as an older build left it (the next launch took it off the fresh
// templates: a count of 12 made gun rounds heal).
TEST_F(AutoplayProgram, PowerUpsDoNotCarryIntoTheNextLaunch) {
    // With this seed the tenth kill comes in time and the pilot takes the damage card (Bonus4).
    const std::string first = summaryOf(autoplay("story", 8, 9000, "profile"));
    ASSERT_FALSE(first.empty());
    EXPECT_NE(logText().find("Autoplay: takes bonus Bonus4"), std::string::npos)
        << "the damage card was taken";
    int status = -1;
    run("--profile '" + profile() + "' prefs set addedDmg int 12", status);
    ASSERT_EQ(status, 0);
    const std::string second = summaryOf(autoplay("story", 8, 9000, "profile"));
    EXPECT_EQ(second, first);
    run("--profile '" + profile() + "' prefs get addedDmg", status);
    EXPECT_EQ(status, 1) << "the old count is gone";
}

} // namespace
