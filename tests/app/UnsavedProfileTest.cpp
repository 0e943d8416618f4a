// The game on a profile it cannot write: it plays on and says so once, in the log and on screen.
#include "ProgramTestSupport.h"
#include "app/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class UnsavedProfile : public testfiles::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        engine::PrefStore s(file_);
        s.setInt("Coins", 40);
    }

    static int countOf(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    // Runs the program under a shell command prefix; stdout and stderr together.
    static std::pair<int, std::string> shell(const std::string& cmd) {
        const programtest::Result r = programtest::shell(cmd + " 2>&1");
        return {r.status, r.out};
    }

    fs::path file_ = dir_ / "profile.sqlite3";
};

struct NoticeCase {
    const char* name;
    bool blockShm;  // the folder cannot take the WAL shared-memory file, as a read-only folder
    bool lockLater; // another process takes the write lock during play, and the game then saves
    bool expected;
};

TEST_F(UnsavedProfile, NoticeIsShownOnceForAProfileThatIsNotSaved) {
    const NoticeCase cases[] = {
        {"writable profile", false, false, false},
        {"read-only folder", true, false, true},
        {"locked while playing", false, true, true},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shm = file_.string() + "-shm";
        if (c.blockShm) fs::create_directory(shm);
        {
            engine::LogCapture log;
            engine::PrefStore prefs(file_);
            EXPECT_EQ(prefs.getInt("Coins"), 40);
            engine::Engine eng;
            eng.setPrefs(&prefs);
            app::SaveNotice& notice = app::SaveNotice::install(eng);
            for (int i = 0; i < 10; ++i) eng.frame(1.0f / 60.0f);
            sqlite3* other = nullptr;
            if (c.lockLater) {
                sqlite3_open(file_.c_str(), &other);
                sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                prefs.setInt("Coins", 41);
            }
            for (int i = 0; i < 10; ++i) eng.frame(1.0f / 60.0f);
            EXPECT_EQ(notice.shown(), c.expected);
            EXPECT_EQ(notice.bannerVisible(), c.expected);
            prefs.setInt("Coins", 42); // the game goes on and keeps its value
            EXPECT_EQ(prefs.getInt("Coins"), 42);
            for (int i = 0; i < 60 * 10; ++i) eng.frame(1.0f / 60.0f);
            EXPECT_FALSE(notice.bannerVisible()) << "the banner goes after a few seconds";
            int said = 0;
            for (const std::string& line : log.lines()) said += countOf(line, app::SaveNotice::Message);
            EXPECT_EQ(said, c.expected ? 1 : 0);
            if (other) {
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(other);
            }
        }
        if (c.blockShm) fs::remove(shm);
        engine::PrefStore reopened(file_);
        EXPECT_EQ(reopened.getInt("Coins"), c.blockShm ? 40 : 42);
        reopened.setInt("Coins", 40);
    }
}

// A real read-only folder holding a WAL profile: a read-only bind mount in a namespace of its own, where
// the system allows one (root ignores permission bits, a read-only mount it does not).
TEST_F(UnsavedProfile, ReadOnlyMountedFolderIsPlayedAndRefusesPrefsChanges) {
    if (shell("unshare -rm true").first != 0) GTEST_SKIP() << "no mount namespaces here";
    const std::string d = dir_.string();
    const std::string prefix = "unshare -rm sh -c \"mount --bind '" + d + "' '" + d +
                               "' && mount -o remount,bind,ro '" + d + "' && exec env XDG_STATE_HOME='" + d +
                               "/state' '" VOLANTIS_CLI_PATH "' ";
    const std::string profile = " --profile '" + file_.string() + "'";

    const auto play = shell(prefix + "--headless --scene Sandbox --frames 30" + profile + "\"");
    EXPECT_EQ(play.first, 0) << play.second;
    EXPECT_EQ(countOf(play.second, app::SaveNotice::Message), 1) << play.second;

    const auto get = shell(prefix + profile + " prefs get Coins\"");
    EXPECT_EQ(get.first, 0) << get.second;
    EXPECT_EQ(get.second, "40\n");

    const auto set = shell(prefix + profile + " prefs set Coins int 9\"");
    EXPECT_EQ(set.first, 1) << set.second;
    EXPECT_EQ(countOf(set.second, "\n"), 1) << set.second;
    EXPECT_THAT(set.second, HasSubstr("not saved"));
    EXPECT_EQ(engine::PrefStore(file_).getInt("Coins"), 40);
}

} // namespace
