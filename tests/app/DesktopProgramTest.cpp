// The desktop front end as a player meets it: the settings page reached from the menu, the settings kept
// across runs, a broken settings file, gamepad mappings from the config folder, and the log's new home.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using programtest::Result;
using programtest::Screenshot;
using programtest::shell;

class DesktopRun : public programtest::ProgramTest {
protected:
    std::filesystem::path settingsFile() const { return dir_ / "volantis" / "desktop.json"; }
    std::string args(const std::string& replayText, int frames = 100) const {
        const auto file = dir_ / "replay.txt";
        std::ofstream(file) << replayText;
        return "--profile '" + profile() + "' --frames " + std::to_string(frames) + " --dt 0.011111 --input '" +
               file.string() + "'";
    }
};

// The menu's settings (the cog), then its "DESKTOP" button; Down twice to the frame cap, Right steps it from
// 90 to 120 frames a second. The change is saved at once, and the next run opens with it.
constexpr const char* ToTheFrameCap = "30 press 1 60 60\n32 release 1\n60 press 1 409 535\n62 release 1\n"
                                      "80 key down Down\n81 key up Down\n82 key down Down\n83 key up Down\n"
                                      "84 key down Right\n85 key up Right\n";

TEST_F(DesktopRun, SettingsPageChangesAndSavesTheFrameCap) {
    Screenshot shot;
    screenshot(args(ToTheFrameCap), shot);
    if (!shot.pixels) return;
    const auto saved = nlohmann::json::parse(testfiles::readFile(settingsFile()));
    EXPECT_EQ(saved.at("frameCap"), 120) << saved.dump();
    EXPECT_EQ(saved.at("vsync"), true);
    // The page was drawn over the menu: its rows are dark panels across the middle of the screen.
    const auto* middle = shot.at(shot.width / 2, shot.height / 2);
    EXPECT_LT(middle[0] + middle[1] + middle[2], 200);

    // Stepping Right again from what the second run loaded: 120 is followed by unlimited.
    Screenshot again;
    screenshot(args(ToTheFrameCap), again);
    EXPECT_EQ(nlohmann::json::parse(testfiles::readFile(settingsFile())).at("frameCap"), 0);
}

// A broken settings file: one log line, the defaults, and the file left alone by a run that changes nothing.
TEST_F(DesktopRun, BrokenSettingsFileIsReportedOnceAndKept) {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile()) << "{ \"frameCap\": 75 }";
    Screenshot shot;
    Result r;
    screenshot("--profile '" + profile() + "' --frames 5", shot, &r);
    if (!shot.pixels) return;
    EXPECT_EQ(testfiles::readFile(settingsFile()), "{ \"frameCap\": 75 }");
    const std::string log = logText();
    std::size_t lines = 0;
    for (std::size_t at = log.find("Desktop settings: "); at != std::string::npos; at = log.find("Desktop settings: ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
    EXPECT_NE(log.find("\"frameCap\" 75 is not one of its choices"), std::string::npos) << log;
}

// Extra gamepad mappings in the config folder are loaded at start with one log line.
TEST_F(DesktopRun, GamepadMappingsFromTheConfigFolderAreLoaded) {
    std::filesystem::create_directories(dir_ / "volantis");
    std::ofstream(dir_ / "volantis" / "gamecontrollerdb.txt")
        << "# a pad SDL does not know\n"
           "03000000aabb0000ccdd000000010000,Hangar Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
           "leftx:a0,lefty:a1,platform:Linux,\n";
    Screenshot shot;
    screenshot("--profile '" + profile() + "' --frames 3", shot);
    if (!shot.pixels) return;
    EXPECT_NE(logText().find("Gamepads: 1 mappings loaded from " + (dir_ / "volantis" / "gamecontrollerdb.txt").string()),
              std::string::npos)
        << logText();
}

// The log moved from beside the profile to the state folder: the old lines come first in the new file, and
// the old file is gone.
TEST_F(DesktopRun, OldLogBesideTheProfileMovesToTheStateFolder) {
    std::ofstream(dir_ / "volantis.log") << "2026-12-24 15:40:01.250 a line from an older version\n";
    ASSERT_EQ(run("--profile '" + profile() + "' prefs list").status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "volantis.log"));
    const std::string log = logText();
    EXPECT_EQ(log.find("2026-12-24 15:40:01.250 a line from an older version\n"), 0u) << log;
    EXPECT_NE(log.find(" started "), std::string::npos) << log;
}

class Recording : public DesktopRun {
protected:
    void SetUp() override {
        DesktopRun::SetUp();
        if (shell("command -v ffprobe >/dev/null").status != 0) GTEST_SKIP() << "no ffprobe here";
        // A small window keeps the software renderer quick.
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile()) << R"({"window": {"width": 640, "height": 360}})";
    }
    // No leak checking for these runs: the GL driver's own allocations outlive its unloading at exit.
    Result record(const std::string& args) const {
        return run(args + " --profile '" + profile() + "' --record '" + video().string() + "'",
                   "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
    }
    std::filesystem::path video() const { return dir_ / "flight.mp4"; }
    std::string probe(const std::string& entries) const {
        return shell("ffprobe -v error -show_entries " + entries + " -of default=noprint_wrappers=1 '" +
                     video().string() + "'")
            .out;
    }
};

// Five seconds of a seeded autoplay, headless, at 30 frames a second: a video of five seconds at the window's
// size with 150 pictures and a sound track, and the same summary line as without the recording.
TEST_F(Recording, HeadlessAutoplayBecomesAVideoOfItsLength) {
    const std::string flight = "--headless --scene rpgpp_lt_scene_1.9 --autoplay --mode story --seed 3 --dt 0.0333333 "
                               "--frames 150";
    const Result r = record(flight);
    if (noWindow(r)) GTEST_SKIP() << "no offscreen window here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Video saved to " + video().string() + " (150 frames)"), std::string::npos) << r.err;
    const std::string streams = probe("stream=codec_type,codec_name,width,height,nb_frames:format=duration");
    EXPECT_NE(streams.find("codec_name=h264\ncodec_type=video\nwidth=640\nheight=360\nnb_frames=150"),
              std::string::npos)
        << streams;
    EXPECT_NE(streams.find("codec_name=aac\ncodec_type=audio"), std::string::npos) << streams;
    const auto at = streams.find("duration=");
    ASSERT_NE(at, std::string::npos) << streams;
    EXPECT_NEAR(std::stod(streams.substr(at + 9)), 5.0, 0.1) << streams;
    // Recording changes nothing the game does.
    const Result plain = run(flight + " --profile '" + profile("plain") + "'");
    EXPECT_EQ(programtest::summaryOf(r.out), programtest::summaryOf(plain.out));
}

// The sound track holds the game's sound: the gun run's shots are loud in it.
TEST_F(Recording, SoundTrackHoldsTheShots) {
    const Result r = record("--headless --scene Sandbox --input '" + std::string(VOLANTIS_SOURCE_DATA_DIR) +
                            "/replays/GunRun.txt' --dt 0.0333333 --frames 120");
    if (noWindow(r)) GTEST_SKIP() << "no offscreen window here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const Result loudness = shell("ffmpeg -v info -i '" + video().string() +
                                  "' -af volumedetect -vn -f null - 2>&1 | sed -n 's/.*max_volume: //p'");
    ASSERT_FALSE(loudness.out.empty());
    EXPECT_GT(std::stod(loudness.out), -30.0) << loudness.out;
}

} // namespace
