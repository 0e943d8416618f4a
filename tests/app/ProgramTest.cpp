// Runs the real volantis program as a player or a script would.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using programtest::Result;
using Program = programtest::ProgramTest;

TEST_F(Program, FliesTheSandboxForOneMinuteAndDumpsThePlayer) {
    const Result r =
        run("--headless --scene Sandbox --frames 5400 --seed 3 --profile '" + profile() + "' --dump /Plane1");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    const auto& plane = doc.at("/Plane1");
    EXPECT_EQ(plane.at("tag"), "Player");
    const nlohmann::json* flight = nullptr;
    for (const auto& c : plane.at("components"))
        if (c.at("type") == "FlightSystem") flight = &c;
    ASSERT_NE(flight, nullptr) << plane.dump();
    // A minute of cruising with the throttle untouched leaves the aircraft at its cruise speed (twice its
    // base speed), alive, far from where it started.
    EXPECT_FLOAT_EQ(flight->at("VelocitySpeed").get<float>(), 2.0f * flight->at("Speed").get<float>());
    EXPECT_GT(flight->at("HP").get<int>(), 0);
    const auto pos = plane.at("position");
    EXPECT_GT(std::hypot(pos[0].get<float>(), pos[2].get<float>()), 1000.0f);
    // The log went to the state folder, not beside the profile.
    EXPECT_TRUE(std::filesystem::exists(logFile()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "volantis.log"));
}

// Left alone, the player flies straight into the first drone. The bump may throw the nose about, but the
// flight model must have the aircraft level again within seconds, not climbing away on the spin the contact
// gave it.
TEST_F(Program, AircraftLevelsOutAfterBumpingADrone) {
    const Result r =
        run("--headless --scene Sandbox --frames 900 --profile '" + profile() + "' --dump /Plane1");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto plane = nlohmann::json::parse(r.out).at("/Plane1");
    const auto pos = plane.at("position");
    EXPECT_GT(pos[2].get<float>(), 600.0f) << "the aircraft is held up at the drone";
    const auto rot = plane.at("rotation");
    for (int axis : {0, 2}) {
        const float a = rot[axis].get<float>();
        EXPECT_LT(std::min(a, 360.0f - a), 5.0f) << "axis " << axis << " of " << rot.dump();
    }
}

TEST_F(Program, InspectPrintsTheSceneTree) {
    const Result r = run("--headless --scene Sandbox --frames 1 --profile '" + profile() + "' --inspect");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Plane1"), std::string::npos);
    EXPECT_NE(r.out.find("FlightSystem"), std::string::npos);
}

TEST_F(Program, PrefsCommandsWorkOnTheProfile) {
    EXPECT_EQ(run("--profile '" + profile() + "' prefs set Coins int 250").status, 0);
    const Result got = run("--profile '" + profile() + "' prefs get Coins");
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "250\n");
}

TEST_F(Program, ClearFailures) {
    struct Case {
        std::string args;
        int status;
        std::string fragment;
        std::string env = {}; // settings put before the program
    };
    const Case cases[] = {
        {"--warp-speed", 2, "unknown option \"--warp-speed\""},
        {"--headless --frames ten", 2, "--frames needs"},
        {"--headless --scene NoSuchScene --frames 1 --profile '" + profile() + "'", 1, "NoSuchScene"},
        {"--scene Sandbox --profile '" + profile() + "'", 1, "--headless", "SDL_VIDEODRIVER=no-such-driver"},
        {"--headless --frames 1 --screenshot shot.png", 2, "--screenshot needs a window"},
        {"--headless --frames 1 --input /no/such/replay.txt --profile '" + profile() + "'", 2,
         "/no/such/replay.txt"},
        {"--headless --scene Sandbox --frames 1 --profile '" + profile() + "' --dump /Nobody", 1, "/Nobody"},
        {"--headless --scene ../templates/Drone --frames 1 --profile '" + profile() + "'", 1,
         "bad scene name"},
        {"--headless --scene-file /dev/zero --frames 1 --profile '" + profile() + "'", 1,
         "/dev/zero: is not a regular file"},
        {"--headless --frames 1 --input '" + dir_.string() + "' --profile '" + profile() + "'", 2,
         "is a directory, not a replay file"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST_F(Program, WindowedRunSavesAScreenshotOffscreen) {
    programtest::Screenshot shot;
    Result r;
    screenshot("--scene Sandbox --frames 3 --dt 0.011 --profile '" + profile() + "'", shot, &r);
    if (!shot.pixels) return;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << "the sound library's noise stays off stderr:\n"
                                                         << r.err;
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    // A drawn frame, not one cleared colour.
    EXPECT_GT(shot.sampledColours(), 50u);
    // The HUD is drawn over the scene: the full health bar (red) and boost bar (cyan) at the top left, where
    // the layout puts them at 1280 x 720.
    const auto at = [&](int x, int y) {
        const stbi_uc* p = shot.at(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto health = at(154, 29);
    EXPECT_GT(health[0], 180);
    EXPECT_LT(health[1], 110);
    const auto boost = at(154, 49);
    EXPECT_GT(boost[2], 180);
    EXPECT_GT(boost[1], 150);
    EXPECT_LT(boost[0], 140);
    // Below the horizon the Woodlands ground is green.
    const auto ground = at(200, 680);
    EXPECT_GT(ground[1], ground[0]);
    EXPECT_GT(ground[1], ground[2]);
}

// One frame of each world in flight, drawn offscreen: sky above, the theme's ground below, and surface detail
// rather than flat colour. A fixed frame time, so the picture does not depend on how long the first frame
// took.
enum class GroundLook { Green, Sand, Snow, Sea };
struct WorldShot {
    const char* world;
    GroundLook ground;
};
class WorldScreenshot : public Program, public ::testing::WithParamInterface<WorldShot> {};

TEST_P(WorldScreenshot, ShowsSkyAndTheThemesGround) {
    programtest::Screenshot shot;
    screenshot("--scene WorldPreview_" + std::string(GetParam().world) +
                   " --frames 3 --dt 0.011 --profile '" + profile() + "'",
               shot);
    if (!shot.pixels) return;
    const int width = shot.width, height = shot.height;
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    // Mean colour of a band of rows, and how many colours it holds.
    struct Band {
        double r = 0, g = 0, b = 0;
        std::size_t colours = 0;
    };
    const auto band = [&](int y0, int y1) {
        Band out;
        std::set<std::uint32_t> seen;
        int n = 0;
        for (int y = y0; y < y1; y += 3)
            for (int x = 0; x < width; x += 7) {
                const stbi_uc* p = shot.at(x, y);
                out.r += p[0], out.g += p[1], out.b += p[2];
                seen.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 |
                            p[2]);
                ++n;
            }
        out.r /= n, out.g /= n, out.b /= n;
        out.colours = seen.size();
        return out;
    };
    const Band sky = band(60, 160), ground = band(560, 720);
    // A daylight sky with its gradient and clouds, another colour than the ground.
    EXPECT_GT(sky.r + sky.g + sky.b, 3 * 120.0);
    EXPECT_GT(sky.colours, 40u) << "clouds and the gradient";
    EXPECT_GT(std::fabs(sky.r - ground.r) + std::fabs(sky.g - ground.g) + std::fabs(sky.b - ground.b), 30.0);
    // The ground has texture: many shades, not one flat colour per facet.
    EXPECT_GT(ground.colours, 400u);
    switch (GetParam().ground) {
    case GroundLook::Green:
        EXPECT_GT(ground.g, ground.r);
        EXPECT_GT(ground.g, ground.b);
        break;
    case GroundLook::Sand:
        EXPECT_GT(ground.r, ground.g);
        EXPECT_GT(ground.g, ground.b);
        break;
    case GroundLook::Snow: EXPECT_GT(ground.r + ground.g + ground.b, 3 * 150.0); break;
    case GroundLook::Sea:
        EXPECT_GT(ground.b, ground.r);
        EXPECT_GT(ground.b, ground.g);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldScreenshot,
    ::testing::Values(WorldShot{"Woodlands", GroundLook::Green}, WorldShot{"Desert", GroundLook::Sand},
                      WorldShot{"LonelyIsland", GroundLook::Sea}, WorldShot{"Alpine", GroundLook::Green},
                      WorldShot{"Arctic", GroundLook::Snow}, WorldShot{"Asia", GroundLook::Green}),
    [](const ::testing::TestParamInfo<WorldShot>& p) { return std::string(p.param.world); });

// Input replayed from a file flies the game without a person: holding the fire key on the way in shoots down
// the drone ahead, which goes back to the scene's pool.
TEST_F(Program, ReplayedGunRunShootsDownTheFirstDrone) {
    const std::string replay = std::string(VOLANTIS_SOURCE_DATA_DIR) + "/replays/GunRun.txt";
    const Result r = run("--headless --scene Sandbox --frames 200 --profile '" + profile() + "' --input '" +
                         replay + "' --dump /Drone1");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto drone = nlohmann::json::parse(r.out).at("/Drone1");
    EXPECT_FALSE(drone.at("active").get<bool>());
    for (const auto& c : drone.at("components")) {
        if (c.at("type") == "DamageManager") {
            EXPECT_LE(c.at("HP").get<int>(), 0);
        }
    }
}

// The desktop controls, flown from replays, with a profile holding the stick gains a new player gets from
// the menu's settings.
class DesktopProgram : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        ASSERT_EQ(run("--profile '" + profile() + "' prefs set Sensivity float 0.85").status, 0);
        ASSERT_EQ(run("--profile '" + profile() + "' prefs set axis int -1").status, 0);
    }
    std::string replay(const std::string& name, const std::string& text) const {
        const auto file = dir_ / name;
        std::ofstream(file) << text;
        return file.string();
    }
    nlohmann::json fly(const std::string& input, int frames, const std::string& dumps) const {
        const Result r = run("--headless --scene Sandbox --frames " + std::to_string(frames) +
                             " --profile '" + profile() + "' --input '" + input + "' " + dumps);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
    }
    static const nlohmann::json& component(const nlohmann::json& object, const std::string& type) {
        for (const auto& c : object.at("components"))
            if (c.at("type") == type) return c;
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }
    static float bank(const nlohmann::json& plane) {
        const float z = plane.at("rotation")[2].get<float>();
        return std::min(z, 360.0f - z);
    }
};

// A held steering key is a steady turn: the bank settles well short of 90 degrees and the aircraft turns
// without spiralling into the ground.
TEST_F(DesktopProgram, HeldSteeringKeyGivesASteadyTurnWithABoundedBank) {
    const std::string input = replay("held.txt", "0 key down D\n");
    float settled = 0.0f;
    for (int frames : {450, 900}) {
        const auto plane = fly(input, frames, "--dump /Plane1").at("/Plane1");
        const float b = bank(plane);
        EXPECT_GT(b, 15.0f) << frames << " frames: the key banks the aircraft";
        EXPECT_LT(b, 60.0f) << frames << " frames: the bank stays bounded";
        EXPECT_GT(plane.at("position")[1].get<float>(), 300.0f) << "no spiral toward the ground";
        EXPECT_GT(plane.at("rotation")[1].get<float>(), 30.0f) << "the heading turns to the right";
        if (frames == 900) EXPECT_NEAR(b, settled, 5.0f) << "settled, not still rolling";
        settled = b;
    }
}

// With the mouse alone: the left button fires the gun at the first drone, the wheel switches to rockets
// half way and firing goes on with them.
TEST_F(DesktopProgram, MouseOnlyGunRunKeepsFiringAfterAWeaponSwitch) {
    const std::string input = replay("mouse.txt", "1 mouse down left\n150 wheel -1\n260 mouse up left\n");
    const auto doc = fly(input, 270, "--dump /Drone1 --dump /Plane1/weapon_rocket");
    EXPECT_FALSE(doc.at("/Drone1").at("active").get<bool>()) << "the gun shot the drone down";
    const auto& rockets = component(doc.at("/Plane1/weapon_rocket"), "WeaponLauncher");
    EXPECT_LT(rockets.at("Ammo").get<int>(), 10) << "rockets fired after the switch";
}

// Made fullscreen mid-flight, the aircraft flies exactly as in a window that kept its size: steering, the
// fire key and full throttle all still reach the areas the controls laid out.
TEST_F(DesktopProgram, ResizedWindowChangesNothingThePlayerCanFeel) {
    const std::string start = "0 key down D\n1 key down Space\n25 key up D\n",
                      rest = "60 key down Tab\n61 key up Tab\n";
    const std::string dumps = "--dump /Plane1 --dump /Drone1";
    const auto kept = fly(replay("kept.txt", start + rest), 300, dumps);
    const auto resized = fly(replay("resized.txt", start + "30 resize 2560 1440\n" + rest), 300, dumps);
    EXPECT_EQ(resized.at("/Plane1").at("position"), kept.at("/Plane1").at("position"));
    EXPECT_EQ(resized.at("/Plane1").at("rotation"), kept.at("/Plane1").at("rotation"));
    EXPECT_EQ(component(resized.at("/Plane1"), "FlightSystem").at("speedDelta").get<float>(), 1.0f)
        << "full throttle reached the strip";
    EXPECT_FALSE(resized.at("/Drone1").at("active").get<bool>()) << "the fire key still fires";
    EXPECT_GT(resized.at("/Plane1").at("rotation")[1].get<float>(), 2.0f) << "the key still steers";
}

TEST_F(DesktopProgram, NoDisplayAndNoVideoDriverIsOneClearLineAndStatusTwo) {
    const Result r = run("--scene Sandbox --frames 5 --profile '" + profile() + "'",
                         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << r.err;
}

// The log: a first line with the time, version and command line, a time stamp on every line, and the
// errors printed on stderr.
TEST_F(DesktopProgram, LogStartsWithTheRunAndHoldsStampedLinesAndTheErrors) {
    const Result r = run("--headless --scene NoSuchScene --frames 1 --profile '" + profile() + "'");
    ASSERT_EQ(r.status, 1);
    std::ifstream in(logFile());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} .*)");
    for (const auto& l : lines) EXPECT_TRUE(std::regex_match(l, stamp)) << l;
    // Earlier runs (the prefs commands of the fixture) are in the log too: this run is the last start.
    std::size_t start = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(" started ") != std::string::npos) start = i;
    ASSERT_LT(start, lines.size());
    EXPECT_NE(lines[start].find("Volantis " VOLANTIS_VERSION " started "), std::string::npos) << lines[start];
    EXPECT_NE(lines[start].find("--scene NoSuchScene"), std::string::npos) << lines[start];
    bool error = false;
    for (std::size_t i = start; i < lines.size(); ++i)
        error = error || (lines[i].find("volantis: ") != std::string::npos &&
                          lines[i].find("NoSuchScene") != std::string::npos);
    EXPECT_TRUE(error) << "the stderr error is in the log";
    EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos) << r.err;
}

TEST_F(Program, HelpAndVersion) {
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const Result version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("volantis ", 0), 0u);
}

} // namespace
