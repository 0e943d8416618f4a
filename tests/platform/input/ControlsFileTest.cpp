/*
 * Saves a player's controls to a JSON file in a temporary directory and loads them back into an
 * InputMapping. The mapping holds the bindings and the mouse mode, while ControlsFile carries them
 * to and from disk. A load either takes the file as a whole or leaves the mapping at its defaults,
 * and in both cases logs one line, so a LogCapture has to exist before load() is called. Saving
 * after a failed load moves the bad text aside first. The last test needs no file and checks how
 * the default path follows the environment.
 */
#include "platform/input/ControlsFile.h"
#include "TestFiles.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

using testfiles::readFile;

class ControlsFileTest : public testfiles::TempDirTest {
protected:
    // Nothing in the fixture makes the volantis directory until write() does, so a test that saves
    // first relies on save() to create it.
    fs::path file() const { return dir_ / "volantis" / "controls.json"; }
    // Binary mode keeps the bytes as given, which the later comparison with readFile() needs. The
    // temporary stream closes at the end of the statement, so the text is on disk on return.
    void write(const std::string& text) const {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }
};

TEST_F(ControlsFileTest, RebindingsAndTheMouseModeSurviveASaveAndALoad) {
    InputMapping mapping;
    InputBindings b = mapping.bindings();
    // One rebinding for each kind of device. A new key replaces the action's keys alone, which is
    // why Boost reads "J / Mouse right / Pad LB" further down.
    b.rebind(Action::Boost, InputSource::key(SDL_SCANCODE_J));
    b.rebind(Action::Camera, InputSource::pad(SDL_CONTROLLER_BUTTON_GUIDE));
    b.rebind(Action::LookBack, InputSource::mouse(SDL_BUTTON_X1));
    mapping.setBindings(b);
    mapping.setMouseFlight(false);
    ControlsFile saved(file());
    std::string error;
    ASSERT_TRUE(saved.save(mapping, error)) << error;
    EXPECT_NE(readFile(file()).find("\"mouse\": \"touch\""), std::string::npos) << readFile(file());

    InputMapping fresh;
    LogCapture log;
    ControlsFile loaded(file());
    EXPECT_TRUE(loaded.load(fresh));
    EXPECT_EQ(fresh.bindings(), b);
    EXPECT_FALSE(fresh.mouseFlight());
    EXPECT_EQ(fresh.bindings().describe(Action::Boost), "J / Mouse right / Pad LB");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("loaded"), std::string::npos);
}

// What a player's file may hold, and what each gives.
TEST_F(ControlsFileTest, MissingCorruptOrUnknownFilesKeepTheDefaultsWithOneLineAndAreLeftAlone) {
    struct Case {
        const char* what;
        const char* text; // null: no file
        const char* logged;
    };
    // In the mixed case the boost binding is valid by itself, yet must not be applied because "up"
    // is wrong. The last case has a real newline in its key, which has to be logged as the two
    // characters \n to keep the message on one line.
    const Case cases[] = {
        {"missing", nullptr, "no saved controls"},
        {"not JSON", "{ \"bindings\": ", "not valid JSON"},
        {"truncated to nothing", "", "not valid JSON"},
        {"a list", "[1]", "expected an object"},
        {"an unknown entry", R"({"speed": 3})", "unknown entry \"speed\""},
        {"an unknown action", R"({"bindings": {"warp": {"keys": ["W"]}}})", "unknown action \"warp\""},
        {"an unknown key", R"({"bindings": {"up": {"keys": ["Hyperdrive"]}}})", "unknown key \"Hyperdrive\""},
        {"a bad mouse mode", R"({"mouse": "trackpad"})", "expected \"flight\" or \"touch\""},
        {"one good and one bad binding", R"({"bindings": {"boost": {"keys": ["J"]}, "up": {"pad": ["z"]}}})",
         "unknown gamepad button or axis \"z\""},
        {"a number too large for a double", R"({"_comment": 1e999})", "not valid JSON"},
        {"bindings of the wrong kind", R"({"bindings": [1, 2]})", "bindings"},
        {"a key list holding null", R"({"bindings": {"up": {"keys": [null]}}})", "bindings.up.keys"},
        {"a newline in a key", "{\"spe\\ned\": 3}", "unknown entry \"spe\\ned\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, so the outcome doesn't depend on the order of the
        // table.
        fs::remove_all(file().parent_path());
        if (c.text) write(c.text);
        InputMapping mapping;
        LogCapture log;
        ControlsFile controls(file());
        EXPECT_FALSE(controls.load(mapping));
        EXPECT_EQ(mapping.bindings(), InputMapping::builtIn().bindings) << "nothing of a bad file is used";
        EXPECT_TRUE(mapping.mouseFlight());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos) << log.lines()[0];
        if (c.text)
            EXPECT_EQ(readFile(file()), c.text) << "the file is not overwritten";
        else
            EXPECT_FALSE(fs::exists(file())) << "loading writes nothing";
    }
}

TEST_F(ControlsFileTest, SavingAfterABadFileKeepsItAside) {
    write("{ broken");
    InputMapping mapping;
    LogCapture log;
    // The same object loads and then saves.
    ControlsFile controls(file());
    EXPECT_FALSE(controls.load(mapping));
    std::string error;
    ASSERT_TRUE(controls.save(mapping, error)) << error;
    fs::path aside = file();
    // += extends the file name to controls.json.bad; /= would look for an entry beneath
    // controls.json.
    aside += ".bad";
    EXPECT_EQ(readFile(aside), "{ broken");
    InputMapping again;
    EXPECT_TRUE(ControlsFile(file()).load(again));
    EXPECT_EQ(again.bindings(), mapping.bindings());
}

TEST_F(ControlsFileTest, SavingWhereNoFileCanBeWrittenSaysWhy) {
    // A regular file where a directory is needed makes the save fail whatever rights the user has.
    write("");
    ControlsFile controls(file() / "inside-a-file.json"); // its parent is a file
    std::string error;
    EXPECT_FALSE(controls.save(InputMapping(), error));
    EXPECT_NE(error.find("inside-a-file.json"), std::string::npos) << error;
}

TEST(ControlsFilePath, FollowsXdgConfigHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards oldXdg
    // serves just to tell an unset variable from an empty one when it is restored.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(ControlsFile::defaultPath(), fs::path("/tmp/cfg/volantis/controls.json"));
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1); // invalid by the rules: ignored
    const char* home = std::getenv("HOME");
    if (home && *home)
        EXPECT_EQ(ControlsFile::defaultPath(), fs::path(home) / ".config/volantis/controls.json");
    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
