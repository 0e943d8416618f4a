// Pointed at a file that is no profile, the game and its prefs command leave it alone and say so in one line.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using programtest::ProgramTest;

class ProfileGuardProgram : public ProgramTest {
protected:
    // Where the game keeps its own profile in these runs (not the folder the test's files are in).
    std::string env() const { return "XDG_DATA_HOME='" + (dir_ / "data").string() + "'"; }

    // No file beside the given one appears, none is renamed, and it keeps its bytes.
    void expectUntouched(const fs::path& file, const std::string& bytes, std::size_t entries) {
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(testfiles::readFile(file), bytes);
        }
        std::size_t n = 0;
        for (const auto& e : fs::directory_iterator(file.parent_path())) {
            (void)e;
            ++n;
        }
        EXPECT_EQ(n, entries) << "nothing moved aside or made beside it";
    }
};

TEST_F(ProfileGuardProgram, ANonProfileIsRefusedWithExitTwoForTheGameAndOneForPrefs) {
    const fs::path docs = dir_ / "docs";
    fs::create_directories(docs);
    const fs::path letter = docs / "letter.txt";
    const std::string text = "Dear pilot,\nthis is a letter.\n";
    std::ofstream(letter, std::ios::binary) << text;
    const fs::path empty = docs / "empty.sqlite3";
    std::ofstream(empty, std::ios::binary).flush();
    const fs::path folder = docs / "folder";
    fs::create_directories(folder);
    for (const fs::path& target : {letter, empty, folder}) {
        SCOPED_TRACE(target.string());
        const auto game = run("--headless --frames 1 --profile '" + target.string() + "'", env());
        EXPECT_EQ(game.status, 2) << game.err;
        EXPECT_EQ(game.err.find(target.string() + " is not a profile ("), 10u) << game.err;
        EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;
        const auto prefs = run("--profile '" + target.string() + "' prefs list", env());
        EXPECT_EQ(prefs.status, 1) << prefs.err;
        EXPECT_NE(prefs.err.find("is not a profile"), std::string::npos) << prefs.err;
        EXPECT_TRUE(prefs.out.empty());
        expectUntouched(target, target == letter ? text : "", 3);
    }
}

TEST_F(ProfileGuardProgram, ADamagedProfileIsStillMovedAsideAndANewOneStarted) {
    const fs::path p = dir_ / "saves" / "mine.sqlite3";
    fs::create_directories(p.parent_path());
    ASSERT_EQ(run("--profile '" + p.string() + "' prefs set coins int 40", env()).status, 0);
    // Keep the header (it names the file a profile of ours) and damage the rest.
    std::string bytes = testfiles::readFile(p);
    ASSERT_GE(bytes.size(), 4096u);
    bytes.replace(100, bytes.size() - 100, std::string(bytes.size() - 100, '\x5a'));
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    const auto r = run("--profile '" + p.string() + "' prefs list", env());
    EXPECT_EQ(r.status, 0) << r.err;
    bool moved = false;
    for (const auto& e : fs::directory_iterator(p.parent_path()))
        if (e.path().filename().string().starts_with("mine.sqlite3.corrupt-"))
            moved = moved || testfiles::readFile(e.path()) == bytes;
    EXPECT_TRUE(moved) << "the damaged profile is kept beside the new one";
}

} // namespace
