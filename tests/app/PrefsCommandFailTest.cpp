// The prefs command on a profile whose file refuses the change: every case holds for root too.
#include "app/PrefsCommand.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Something that keeps the profile from being written while it lives.
struct Blocker {
    virtual ~Blocker() = default;
};

// Another connection (as another running copy of the game would) holds the write lock.
struct WriteLock : Blocker {
    explicit WriteLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        held = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() override {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    sqlite3* db = nullptr;
    bool held = false;
};

// The folder cannot take the shared-memory file a WAL profile needs, as in a read-only folder: the name is
// taken by a directory, which no user can open as a file.
struct NoSharedMemory : Blocker {
    explicit NoSharedMemory(const fs::path& file) : path(file.string() + "-shm") {
        fs::create_directory(path);
    }
    ~NoSharedMemory() override { fs::remove(path); }
    fs::path path;
};

struct FailCase {
    const char* name;
    std::vector<std::string> args;
    std::function<std::unique_ptr<Blocker>(const fs::path&)> block;
    const char* fragment; // in the one line on stderr
};

TEST(PrefsCommandFailures, ChangesThatDoNotReachTheFileExitNonZeroWithOneLine) {
    const fs::path dir = fs::temp_directory_path() / ("volantis-prefs-fail-" + std::to_string(getpid()));
    const fs::path file = dir / "profile.sqlite3";
    auto lock = [](const fs::path& f) -> std::unique_ptr<Blocker> { return std::make_unique<WriteLock>(f); };
    auto noShm = [](const fs::path& f) -> std::unique_ptr<Blocker> {
        return std::make_unique<NoSharedMemory>(f);
    };
    const FailCase cases[] = {
        {"set while another process writes", {"set", "Coins", "int", "9"}, lock, "locked"},
        {"delete while another process writes", {"delete", "Coins"}, lock, "locked"},
        {"reset while another process writes", {"reset"}, lock, "locked"},
        {"set in a folder that cannot hold the WAL files",
         {"set", "Coins", "int", "9"},
         noShm,
         "cannot be written"},
        {"delete in a folder that cannot hold the WAL files",
         {"delete", "Coins"},
         noShm,
         "cannot be written"},
        {"reset in a folder that cannot hold the WAL files", {"reset"}, noShm, "cannot be written"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            engine::PrefStore s(file);
            s.setInt("Coins", 5);
        }
        {
            std::unique_ptr<Blocker> blocker = c.block(file);
            engine::LogCapture log;
            engine::PrefStore store(file);
            EXPECT_EQ(store.getInt("Coins"), 5) << "the profile is still read";
            std::ostringstream out, err;
            EXPECT_EQ(app::runPrefsCommand(store, c.args, out, err), 1);
            const std::string line = err.str();
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
            EXPECT_THAT(line, HasSubstr(c.fragment));
            EXPECT_THAT(line, HasSubstr(file.string()));
        }
        EXPECT_EQ(engine::PrefStore(file).getInt("Coins"), 5) << "the file holds the old value";
    }

    // The same commands succeed once nothing is in the way.
    fs::remove_all(dir);
    for (const auto& args :
         {std::vector<std::string>{"set", "Coins", "int", "9"}, std::vector<std::string>{"delete", "Coins"},
          std::vector<std::string>{"reset"}}) {
        engine::PrefStore store(file);
        std::ostringstream out, err;
        EXPECT_EQ(app::runPrefsCommand(store, args, out, err), 0) << err.str();
        EXPECT_TRUE(err.str().empty());
    }
    fs::remove_all(dir);
}

} // namespace
