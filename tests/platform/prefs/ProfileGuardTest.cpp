// The profile the game is pointed at must be one of its own before anything is moved or written.
#include "TestFiles.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/ProfileGuard.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::foreignProfileReason;
using engine::PrefStore;

void writeBytes(const fs::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes to SQLite directly, so the file holds nothing that PrefStore would write. A failed ASSERT
// returns from this helper only; the test that called it goes on.
void rawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class ProfileGuardTest : public testfiles::TempDirTest {
protected:
    // Initialised before SetUp() runs, so dir_ must have its path as soon as the base class is
    // constructed.
    fs::path own_ = dir_ / "own";
    fs::path elsewhere_ = dir_ / "elsewhere";
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(own_);
        fs::create_directories(elsewhere_);
    }
};

// Each case is made twice: in the game's own folder, where no file is called foreign, and
// elsewhere, where the verdict must match the case's.
TEST_F(ProfileGuardTest, OnlyProfilesNewFilesAndTheGamesOwnFolderAreTheStoresToRepair) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& folder)> make; // returns the path the game is given
        std::optional<std::string> elsewhere;                // the verdict outside the game's own folder
    };
    const Case cases[] = {
        {"nothing there yet", [](const fs::path& d) { return d / "new.sqlite3"; }, std::nullopt},
        {"a text file",
         [](const fs::path& d) {
             writeBytes(d / "notes.txt", "shopping: milk, eggs\n");
             return d / "notes.txt";
         },
         "it is not an SQLite database"},
        {"an empty file",
         [](const fs::path& d) {
             writeBytes(d / "empty", "");
             return d / "empty";
         },
         "it is an empty file, not an SQLite database"},
        {"a short file that starts like a database",
         [](const fs::path& d) {
             // The length is given because the text ends in a NUL that counts: these 16 bytes are
             // SQLite's whole signature, with none of the header that follows it.
             writeBytes(d / "short", std::string("SQLite format 3\0", 16));
             return d / "short";
         },
         "it is not an SQLite database"},
        {"a directory",
         [](const fs::path& d) {
             fs::create_directories(d / "folder");
             return d / "folder";
         },
         "it is a directory"},
        {"another program's database",
         [](const fs::path& d) {
             rawSql(d / "scores.db", "CREATE TABLE scores(player TEXT, points INTEGER);");
             return d / "scores.db";
         },
         "it is another program's SQLite database"},
        {"another program's database with its own id",
         [](const fs::path& d) {
             rawSql(d / "app.db", "PRAGMA application_id = 1234; CREATE TABLE t(x);");
             return d / "app.db";
         },
         "it is another program's SQLite database"},
        {"an empty database",
         [](const fs::path& d) {
             // Setting a value makes SQLite write the file, so it is a database without tables
             // rather than a file of no bytes, and nothing in it belongs to another program.
             rawSql(d / "blank.db", "PRAGMA user_version = 0;");
             return d / "blank.db";
         },
         std::nullopt},
        {"a profile",
         [](const fs::path& d) {
             // The store is a temporary: it is closed before the file is examined.
             PrefStore(d / "profile.sqlite3").setInt("coins", 5);
             return d / "profile.sqlite3";
         },
         std::nullopt},
        {"a profile with damaged pages",
         [](const fs::path& d) {
             const fs::path p = d / "damaged.sqlite3";
             {
                 PrefStore s(p);
                 // 300 values of 100 characters are 30,000 bytes, enough to reach well past the
                 // third page, which is the one overwritten.
                 for (int i = 0; i < 300; ++i) s.setString("key" + std::to_string(i), std::string(100, 'x'));
             }
             std::string bytes = testfiles::readFile(p);
             // Bytes 8192 to 12287 are replaced. The first page, with the signature, stays whole,
             // so the file is still taken for a profile.
             bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
             writeBytes(p, bytes);
             return p;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& folder : {own_, elsewhere_}) {
            for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
            const fs::path p = c.make(folder);
            // A missing path or a directory has no bytes to read, so an empty string stands in for
            // them.
            const std::string before = fs::is_regular_file(p) ? testfiles::readFile(p) : "";
            const auto reason = foreignProfileReason(p, own_);
            if (folder == own_) {
                EXPECT_EQ(reason, std::nullopt) << "the game's own folder is its own to repair";
            } else {
                EXPECT_EQ(reason, c.elsewhere);
            }
            if (fs::is_regular_file(p)) {
                EXPECT_EQ(testfiles::readFile(p), before) << "only looked at";
            }
        }
    }
    // A device and a link to a document are refused as well.
    EXPECT_EQ(foreignProfileReason("/dev/null", own_), "it is not a regular file");
    writeBytes(elsewhere_ / "letter.txt", "Dear ...");
    // The name looks like a profile's, but the verdict is on the text file the link leads to.
    fs::create_symlink(elsewhere_ / "letter.txt", elsewhere_ / "link.sqlite3");
    EXPECT_EQ(foreignProfileReason(elsewhere_ / "link.sqlite3", own_), "it is not an SQLite database");
}

} // namespace
