#include "platform/core/Log.h"
#include "platform/window/DesktopSettings.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::DesktopSettings;
using engine::DesktopSettingsFile;

class DesktopSettingsFiles : public testfiles::TempDirTest {
protected:
    std::filesystem::path file() const { return dir_ / "cfg" / "desktop.json"; }
    void write(const std::string& text) const {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
};

// Every setting changed from its default comes back as it was saved.
TEST_F(DesktopSettingsFiles, RoundTripKeepsEverySetting) {
    DesktopSettings s;
    s.windowWidth = 1600;
    s.windowHeight = 900;
    s.windowX = -40;
    s.windowY = 30;
    s.fullscreen = true;
    s.vsync = false;
    s.frameCap = 0;
    s.renderScale = 70;
    s.uiScale = 150;
    s.masterVolume = 40;
    s.musicVolume = 0;
    s.effectsVolume = 90;
    s.pauseOnFocusLoss = false;
    s.muteOnFocusLoss = false;
    s.colourBlindMarks = true;
    s.videoFps = 60;
    DesktopSettingsFile f(file());
    std::string error;
    ASSERT_TRUE(f.save(s, error)) << error;
    engine::LogCapture log;
    EXPECT_EQ(DesktopSettingsFile(file()).load(), s);
    EXPECT_TRUE(log.lines().empty());
    // The defaults too (an unset position and the automatic UI scale have their own spelling).
    ASSERT_TRUE(f.save(DesktopSettings{}, error)) << error;
    EXPECT_EQ(DesktopSettingsFile(file()).load(), DesktopSettings{});
}

// A missing file is the defaults with nothing said; a file of only some entries keeps the rest default.
TEST_F(DesktopSettingsFiles, MissingFileAndMissingEntriesGiveTheDefaults) {
    engine::LogCapture log;
    EXPECT_EQ(DesktopSettingsFile(file()).load(), DesktopSettings{});
    EXPECT_TRUE(log.lines().empty());
    write(R"({"frameCap": 120, "volume": {"music": 30}})");
    DesktopSettings expected;
    expected.frameCap = 120;
    expected.musicVolume = 30;
    EXPECT_EQ(DesktopSettingsFile(file()).load(), expected);
}

// A broken or unknown file: the defaults, one log line naming the file, and the file untouched until the
// next save, which keeps it aside.
TEST_F(DesktopSettingsFiles, BadFileGivesDefaultsOneLineAndIsKeptUntilTheNextSave) {
    const char* bad[] = {
        "{ not json",
        R"({"vsync": true, "shadows": "high"})",       // an entry this game does not know
        R"({"window": {"width": 1280, "depth": 3}})",  // nor inside the window
        R"({"frameCap": 75})",                         // not one of the caps
        R"({"renderScale": 45})",                      // below the range
        R"({"renderScale": 55})",                      // between the steps
        R"({"uiScale": 250})",                         // above the range
        R"({"uiScale": "big"})",
        R"({"volume": {"master": 101}})",
        R"({"vsync": "yes"})",
        R"({"videoFps": 45})",
        R"([1, 2, 3])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        write(text);
        DesktopSettingsFile f(file());
        engine::LogCapture log;
        EXPECT_EQ(f.load(), DesktopSettings{});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos) << log.lines()[0];
        EXPECT_EQ(testfiles::readFile(file()), text);
        DesktopSettings changed;
        changed.vsync = false;
        std::string error;
        ASSERT_TRUE(f.save(changed, error)) << error;
        EXPECT_EQ(testfiles::readFile(file().string() + ".bad"), text);
        EXPECT_EQ(DesktopSettingsFile(file()).load(), changed);
    }
}

TEST(DesktopSettingsUiScale, FollowsTheDisplayUnlessChosen) {
    DesktopSettings s;
    const struct {
        float dpi;
        float scale;
    } cases[] = {{96, 1.0f}, {144, 1.5f}, {192, 2.0f}, {400, 2.0f}, {60, 0.75f}, {110, 1.25f}, {0, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(s.uiScaleFor(c.dpi), c.scale) << c.dpi;
    s.uiScale = 125;
    EXPECT_FLOAT_EQ(s.uiScaleFor(192), 1.25f);
}

} // namespace
