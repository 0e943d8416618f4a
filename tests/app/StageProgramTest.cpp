// The six stages as a player starts them: `volantis --autoplay` fighting each one headless, the story chain
// from stage 1 through the stage-completed scene, and one frame of each stage drawn offscreen.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct StageRun {
    const char* scene;
    const char* map;
};

constexpr StageRun Stages[] = {{"rpgpp_lt_scene_1.9", "Woodlands"},    {"rpgpp_lt_scene_1.8", "Desert"},
                               {"rpgpp_lt_scene_1.7", "LonelyIsland"}, {"rpgpp_lt_scene_1.5", "Alpine"},
                               {"rpgpp_lt_scene_1.6", "Arctic"},       {"rpgpp_lt_scene_1.10", "Asia"}};

void PrintTo(const StageRun& s, std::ostream* os) { *os << s.map; }

class StageProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("volantis-stages-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string profile() const { return (dir_ / "profile.sqlite3").string(); }

    // stdout of the program; `status` its exit status.
    std::string run(const std::string& args, int& status, const std::string& env = "") const {
        const std::string cmd = env + " '" + std::string(VOLANTIS_CLI_PATH) + "' " + args + " 2>'" +
                                (dir_ / "stderr.txt").string() + "'";
        std::string out;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return out;
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
        const int raw = ::pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return out;
    }
    std::string stderrText() const {
        std::ifstream in(dir_ / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string pref(const std::string& key) const {
        int status = -1;
        return run("--profile '" + profile() + "' prefs get " + key, status);
    }
    static std::string summaryOf(const std::string& out) {
        std::smatch m;
        static const std::regex line("autoplay: [^\n]*");
        return std::regex_search(out, m, line) ? m.str() : std::string();
    }
    static bool noWindow(int status, const std::string& err) {
        const char* ci = std::getenv("CI");
        return status == 1 && !(ci && *ci) && err.find("to play without one") != std::string::npos;
    }

    std::filesystem::path dir_;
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

TEST_F(StageProgram, TheCompletedScenesButtonWithoutAMenuSceneStays) {
    std::ofstream(dir_ / "press.replay") << "# the CONTINUE button\n5 press 1 screen 0.5 0.28\n6 release 1\n";
    int status = -1;
    const std::string out =
        run("--headless --scene StageDone --frames 120 --input '" + (dir_ / "press.replay").string() +
                "' --dump /UI/Title --profile '" + profile() + "'",
            status);
    EXPECT_EQ(status, 0) << stderrText();
    EXPECT_NE(out.find("\"/UI/Title\""), std::string::npos) << "still on the completed scene";
}

// One frame of each stage drawn offscreen: the world under the HUD, the health bar where the layout puts it.
class StageScreenshot : public StageProgram, public ::testing::WithParamInterface<StageRun> {};

TEST_P(StageScreenshot, DrawsTheWorldUnderTheHUD) {
    const auto png = dir_ / "stage.png";
    int status = -1;
    run(std::string("--scene ") + GetParam().scene + " --frames 3 --screenshot '" + png.string() +
            "' --profile '" + profile() + "'",
        status, "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
    if (noWindow(status, stderrText())) GTEST_SKIP() << "no window here";
    ASSERT_EQ(status, 0) << stderrText();
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(png.c_str(), &width, &height, &channels, 4),
                                                     stbi_image_free);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    std::set<std::uint32_t> colours;
    for (int i = 0; i < width * height; i += 97) {
        const stbi_uc* p = pixels.get() + static_cast<std::ptrdiff_t>(i) * 4;
        colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
    }
    EXPECT_GT(colours.size(), 200u) << "sky, ground and scenery, not one cleared colour";
    const stbi_uc* health = pixels.get() + (29 * width + 154) * 4;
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
    const auto png = dir_ / "pause.png";
    int status = -1;
    run("--scene rpgpp_lt_scene_1.9 --frames 8 --input '" + (dir_ / "pause.replay").string() +
            "' --screenshot '" + png.string() + "' --profile '" + profile() + "'",
        status, "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
    if (noWindow(status, stderrText())) GTEST_SKIP() << "no window here";
    ASSERT_EQ(status, 0) << stderrText();
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(png.c_str(), &width, &height, &channels, 4),
                                                     stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    // The sight's ring sits within 16 px of the centre, between the panel's labels; the panel there is dark.
    for (int dy = -16; dy <= 16; dy += 2)
        for (int dx = -16; dx <= 16; dx += 2) {
            const stbi_uc* p = pixels.get() + ((360 + dy) * width + 640 + dx) * 4;
            ASSERT_LT(p[0] + p[1] + p[2], 3 * 90) << "a bright mark at " << dx << "," << dy;
        }
}

} // namespace
