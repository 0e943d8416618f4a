// The desktop front end as a player meets it: the settings page reached from the menu, the settings kept
// across runs, a broken settings file, gamepad mappings from the config folder, the log's new home, F12's
// screenshots and recorded videos.
#include "ProgramTestSupport.h"
#include "platform/math/Rect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <vector>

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
        return "--profile '" + profile() + "' --frames " + std::to_string(frames) +
               " --dt 0.011111 --input '" + file.string() + "'";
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
    for (std::size_t at = log.find("Desktop settings: "); at != std::string::npos;
         at = log.find("Desktop settings: ", at + 1))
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
    EXPECT_NE(logText().find("Gamepads: 1 mappings loaded from " +
                             (dir_ / "volantis" / "gamecontrollerdb.txt").string()),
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

// A small window keeps the software renderer quick.
class SmallWindow : public DesktopRun {
protected:
    void SetUp() override {
        DesktopRun::SetUp();
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile()) << R"({"window": {"width": 640, "height": 360}})";
    }
    // Pixels of `shot` inside `box` (GUI pixels) that `pick` accepts.
    template <class Pick>
    static int count(const Screenshot& shot, engine::Rect box, Pick pick) {
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
                if (pick(shot.at(x, y))) ++n;
        return n;
    }
    // The mean of the three channels over `box`.
    static double brightness(const Screenshot& shot, engine::Rect box) {
        double sum = 0.0;
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x, ++n)
                sum += (shot.at(x, y)[0] + shot.at(x, y)[1] + shot.at(x, y)[2]) / 3.0;
        return n ? sum / n : 0.0;
    }
    static bool load(const std::filesystem::path& png, Screenshot& shot) {
        int channels = 0;
        shot.pixels.reset(stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 4));
        return shot.pixels != nullptr;
    }
};

// F12 (here from a replay, which reaches the window's keys as a real press does) saves the frame into the
// pictures folder, says so in the log, and shows a note at the foot of the screen. The saved picture is
// the game's frame alone: the note comes after it.
TEST_F(SmallWindow, F12SavesAScreenshotIntoThePicturesFolderWithANote) {
    const auto pictures = dir_ / "My Pictures";
    Screenshot last;
    Result r;
    const auto replay = dir_ / "replay.txt";
    std::ofstream(replay) << "10 key down F12\n11 key up F12\n";
    const std::string args = "--profile '" + profile() +
                             "' --scene Sandbox --dt 0.0333333 --frames 30 --input '" + replay.string() + "'";
    const auto png = dir_ / "last.png";
    r = run(args + " --screenshot '" + png.string() + "'",
            "XDG_PICTURES_DIR='" + pictures.string() +
                "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
    if (noWindow(r)) GTEST_SKIP() << "no window here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::filesystem::path> saved;
    if (std::filesystem::is_directory(pictures))
        for (const auto& e : std::filesystem::directory_iterator(pictures)) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u) << logText();
    EXPECT_TRUE(saved[0].filename().string().starts_with("volantis-")) << saved[0];
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_NE(logText().find("Screenshot saved to " + saved[0].string()), std::string::npos) << logText();
    Screenshot f12;
    ASSERT_TRUE(load(saved[0], f12)) << saved[0];
    EXPECT_EQ(f12.width, 640);
    EXPECT_EQ(f12.height, 360);
    EXPECT_GT(f12.sampledColours(), 20u) << "the saved frame is not a picture of the game";

    // The note: a dark band across the foot of the last frame with light text in it; the saved frame has
    // neither there.
    ASSERT_TRUE(load(png, last));
    const engine::Rect note(140.0f, 325.0f, 360.0f, 20.0f);
    const auto light = [](const stbi_uc* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    EXPECT_GT(count(last, note, light), 60);
    EXPECT_LT(count(f12, note, light), 10);
    const engine::Rect band(note.x, note.y + 1.0f, note.width, 3.0f); // the band's top edge, above the text
    EXPECT_LT(brightness(last, band), 0.6 * brightness(f12, band));
}

class Recording : public SmallWindow {
protected:
    void SetUp() override {
        SmallWindow::SetUp();
        if (shell("command -v ffprobe >/dev/null").status != 0) GTEST_SKIP() << "no ffprobe here";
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
    const std::string flight =
        "--headless --scene rpgpp_lt_scene_1.9 --autoplay --mode story --seed 3 --dt 0.0333333 "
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

// The window shows the red REC mark while recording; the video does not. The last frame on the screen and
// the video's last frame are the same picture except for the mark.
TEST_F(Recording, VideoDoesNotShowTheRecMark) {
    const auto png = dir_ / "screen.png";
    const Result r = run("--scene Sandbox --dt 0.0333333 --frames 45 --profile '" + profile() +
                             "' --record '" + video().string() + "' --screenshot '" + png.string() + "'",
                         "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
    if (noWindow(r)) GTEST_SKIP() << "no window here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const auto frame = dir_ / "video-last.png";
    ASSERT_EQ(
        shell("ffmpeg -v error -i '" + video().string() + "' -update 1 -y '" + frame.string() + "'").status,
        0);
    Screenshot screen, recorded;
    ASSERT_TRUE(load(png, screen));
    ASSERT_TRUE(load(frame, recorded));
    ASSERT_EQ(recorded.width, screen.width);
    ASSERT_EQ(recorded.height, screen.height);
    // The mark's box sits in the top right corner (at 640x360: 581, 39, 50 by 17), its dot at its left.
    const engine::Rect mark(575.0f, 35.0f, 62.0f, 25.0f);
    const auto red = [](const stbi_uc* p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; };
    EXPECT_GT(count(screen, mark, red), 15) << "no REC mark on the screen";
    EXPECT_EQ(count(recorded, mark, red), 0) << "the REC mark is in the video";
    // Away from the mark the two agree, give or take the video's compression.
    long long diff = 0;
    int n = 0;
    for (int y = 100; y < 300; y += 7)
        for (int x = 40; x < 520; x += 7, ++n)
            for (int c = 0; c < 3; ++c) diff += std::abs(screen.at(x, y)[c] - recorded.at(x, y)[c]);
    EXPECT_LT(static_cast<double>(diff) / (3.0 * n), 12.0) << "the video's last frame is not the screen's";
}

} // namespace
