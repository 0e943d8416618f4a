/*
 * Checks a preference store that keeps typed key/value pairs in a SQLite file, from plain reads
 * and writes to killed processes, held locks and damaged profiles. Persistence is tested by
 * writing through one store, letting its scope end so that it closes, and comparing what a second
 * store reads from the same path. Trouble is staged outside the store, with raw bytes, a second
 * SQLite connection or permission bits. Log captures are created just before the step that may
 * report something, because the tests count the collected lines exactly.
 */
#include "platform/prefs/PrefStore.h"

#include "TestFiles.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PrefStore;
using engine::PrefStoreError;
using Kind = PrefStore::Kind;
using testing::HasSubstr;

// Replaces the whole content of the file. Binary mode matters because the tests compare these
// bytes later, and the stream closes on return, so the data has reached the file before a store
// opens it.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on every run, because the output of mt19937 is fixed by the
// C++ standard. A failing case can therefore be repeated exactly.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xff);
    return s;
}

// "profile.sqlite3.corrupt-YYYYMMDD-HHMMSS", maybe followed by "-N".
bool isMovedAsideName(const std::string& name) {
    const std::string prefix = "profile.sqlite3.corrupt-";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    // Each 'd' stands for one digit and the dash for itself. The shape is 15 characters long, so a
    // shorter rest is refused before the loop indexes anything.
    const std::string shape = "dddddddd-dddddd";
    if (rest.size() < shape.size()) return false;
    // Past the shape, position 15 must be '-' and everything later a digit. For example
    // "20240131-120000-2" has 17 characters: the dash at 15 and the 2 at 16 pass, while
    // "20240131-120000x" fails at 15.
    for (size_t i = 0; i < rest.size(); ++i) {
        const char want = i < shape.size() ? shape[i] : (i == shape.size() ? '-' : 'd');
        const bool digit = rest[i] >= '0' && rest[i] <= '9';
        if (want == 'd' ? !digit : rest[i] != want) return false;
    }
    return rest.size() != shape.size() + 1; // a lone trailing '-' is no counter
}

// Runs SQL on a file through its own connection, bypassing the store.
void rawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves just this helper, not the calling test, so the caller goes on with
    // the file unchanged. The same holds for the ASSERT lines inside the case lambdas further
    // down.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // Freeing a null message is a no-op, so this needs no check after a successful statement.
    sqlite3_free(err);
    sqlite3_close(db);
}

class PrefStoreTest : public testfiles::TempDirTest {
protected:
    void TearDown() override {
        // Tests lock folders and files; unlock everything so it can be removed.
        std::error_code ec;
        // The root has to be unlocked before the walk, since a folder without read and execute
        // permission cannot be listed. Errors go to the error code instead of being thrown, so a
        // failed cleanup does not end the test run with an exception.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        for (auto it = fs::recursive_directory_iterator(dir_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // An entry is unlocked before the iterator advances, and the iterator enters a folder
            // when it advances. A locked subfolder is therefore open again by the time its content
            // is read.
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(dir_, ec);
    }

    // Files the store moved aside, companions not included.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("profile.sqlite3.corrupt-", 0) != 0) continue;
            // A moved profile can bring SQLite's side files along under the same prefix. Skipping
            // these suffixes makes the size of the result the number of profiles moved, not the
            // number of files.
            if (n.ends_with("-wal") || n.ends_with("-shm") || n.ends_with("-journal")) continue;
            out.push_back(e.path());
        }
        return out;
    }

    // Root and some containers ignore permission bits; tests about refused access cannot run there.
    bool permissionsEnforced() const {
        const fs::path probe = dir_ / "probe";
        fs::create_directory(probe);
        fs::permissions(probe, fs::perms::owner_read | fs::perms::owner_exec);
        // Tries to create a file in a folder that lacks write permission. If that works, the
        // permission bits have no effect for this user and the function returns false.
        const bool refused = !std::ofstream(probe / "x").is_open();
        // Write permission must come back before the removal, because deleting entries from a
        // folder needs it.
        fs::permissions(probe, fs::perms::owner_all);
        fs::remove_all(probe);
        return refused;
    }

    // Built while the fixture is constructed, so dir_ must already be set by the base class
    // constructor. Setting it in SetUp would be too late for this initializer.
    fs::path path_ = dir_ / "profile.sqlite3";
};

// ---- kinds, defaults, persistence ----

struct Stored {
    const char* key;
    Kind kind;
    // The value that counts is the one matching the kind; the others keep these defaults. Rows are
    // filled by position, so a float row has to pass a 0 for i first, and a string row a 0 and a
    // 0.0f.
    int i = 0;
    float f = 0.0f;
    const char* s = "";
};

// Chosen for the edges of each kind: the integer limits, a zero that must differ from a missing
// key, the sign of negative zero, the smallest denormal and an infinity. Keys must be unique,
// since expectStored compares the entry count with the length of this table.
const Stored kStored[] = {
    {"lives", Kind::Int, 3},
    {"intMin", Kind::Int, INT_MIN},
    {"intMax", Kind::Int, INT_MAX},
    {"zeroInt", Kind::Int, 0},
    {"volume", Kind::Float, 0, 0.85f},
    {"negativeZero", Kind::Float, 0, -0.0f},
    {"smallest", Kind::Float, 0, std::numeric_limits<float>::denorm_min()},
    {"largest", Kind::Float, 0, std::numeric_limits<float>::max()},
    {"infinite", Kind::Float, 0, -std::numeric_limits<float>::infinity()},
    {"pilot", Kind::String, 0, 0.0f, "Kite"},
    {"Pilot", Kind::String, 0, 0.0f, "another key: keys are case-sensitive"},
    {"emptyString", Kind::String, 0, 0.0f, ""},
    {"unicode", Kind::String, 0, 0.0f, "Ünïcødé ✈ 'quoted' \"too\""},
};

// Picks the setter from the kind, so that one table can drive the file-backed and the in-memory
// tests alike.
void store(PrefStore& s, const Stored& c) {
    switch (c.kind) {
    case Kind::Int: s.setInt(c.key, c.i); break;
    case Kind::Float: s.setFloat(c.key, c.f); break;
    case Kind::String: s.setString(c.key, c.s); break;
    }
}

// Each key reads back as its own kind and as the caller's default (given or not) through the other two.
void expectStored(const PrefStore& s) {
    for (const Stored& c : kStored) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(s.has(c.key));
        // The default -77 is not a value in the table, so a read through the wrong kind cannot be
        // mistaken for a stored number. For "volume" the integer read must give -77, and for
        // "lives" it must give 3.
        EXPECT_EQ(s.getInt(c.key, -77), c.kind == Kind::Int ? c.i : -77);
        EXPECT_EQ(s.getInt(c.key), c.kind == Kind::Int ? c.i : 0);
        // Compares bit patterns because == treats -0.0f and 0.0f as equal, and would let a lost
        // sign on "negativeZero" pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(s.getFloat(c.key, 2.5f)),
                  std::bit_cast<uint32_t>(c.kind == Kind::Float ? c.f : 2.5f));
        EXPECT_EQ(std::bit_cast<uint32_t>(s.getFloat(c.key)),
                  std::bit_cast<uint32_t>(c.kind == Kind::Float ? c.f : 0.0f));
        EXPECT_EQ(s.getString(c.key, "fallback"), c.kind == Kind::String ? c.s : "fallback");
        EXPECT_EQ(s.getString(c.key), c.kind == Kind::String ? c.s : "");
    }
    EXPECT_FALSE(s.has("missing"));
    // The table holds "lives", so finding "LIVES" would mean that lookups ignore case.
    EXPECT_FALSE(s.has("LIVES"));
    EXPECT_EQ(s.getInt("missing", 9), 9);
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(s.getString("missing", "none"), "none");
    EXPECT_EQ(s.entries().size(), std::size(kStored));
}

// Runs the same expectations twice: first against the store that took the writes, then against a
// new one that has nothing but the file to go by. The inner scope closes the first store before
// the second opens.
TEST_F(PrefStoreTest, KindsAndDefaultsHoldInMemoryAndAfterReopen) {
    {
        PrefStore s(path_);
        EXPECT_EQ(s.file(), path_);
        for (const Stored& c : kStored) store(s, c);
        expectStored(s);
    }
    PrefStore reopened(path_);
    expectStored(reopened);
}

// The in-memory store must meet the same expectations as the one with a file. It reports an empty
// path, and flush has to be harmless although there is no file to write to.
TEST(PrefStoreInMemory, KindsAndDefaults) {
    PrefStore s = PrefStore::inMemory();
    for (const Stored& c : kStored) store(s, c);
    expectStored(s);
    EXPECT_TRUE(s.file().empty());
    s.deleteKey("lives");
    EXPECT_FALSE(s.has("lives"));
    s.flush();
    s.deleteAll();
    EXPECT_TRUE(s.entries().empty());
}

// A key has one slot whatever its kind. After setInt and then setString on "slot", the integer
// read gives the default -1 rather than the old 5, and two keys written four times leave two
// entries, before and after reopening.
TEST_F(PrefStoreTest, ANewKindReplacesTheOldOne) {
    {
        PrefStore s(path_);
        s.setInt("slot", 5);
        s.setString("slot", "five");
        s.setFloat("other", 1.0f);
        s.setInt("other", 1);
        EXPECT_EQ(s.getInt("slot", -1), -1);
        EXPECT_EQ(s.getString("slot"), "five");
    }
    PrefStore s(path_);
    EXPECT_EQ(s.getInt("slot", -1), -1);
    EXPECT_EQ(s.getString("slot"), "five");
    EXPECT_EQ(s.getFloat("other", -1.0f), -1.0f);
    EXPECT_EQ(s.getInt("other"), 1);
    EXPECT_EQ(s.entries().size(), 2u);
}

// Keys that would go wrong if they were compared without case, trimmed, pasted into SQL text or
// cut at a NUL byte. The length 10 keeps "nul\0inside" whole; as a C string it would become "nul"
// and collide with the last key.
TEST_F(PrefStoreTest, KeysAreExactBytes) {
    const std::vector<std::string> keys = {
        "score",
        "Score",
        "SCORE",
        "",
        " score",
        "'; DROP TABLE prefs; --",
        "?1",
        "%",
        "ключ",
        std::string("nul\0inside", 10),
        std::string("nul"),
    };
    {
        PrefStore s(path_);
        // Every key gets its own number, 100 plus its index, so two keys that were merged or
        // swapped show up as a wrong value and not just as a wrong count.
        for (size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int>(i) + 100);
    }
    PrefStore s(path_);
    ASSERT_EQ(s.entries().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.getInt(keys[i], -1), static_cast<int>(i) + 100) << i;
}

TEST_F(PrefStoreTest, FloatsRoundTripBitForBit) {
    std::vector<float> values = {0.85f,
                                 0.1f,
                                 1.0f / 3.0f,
                                 -0.0f,
                                 0.0f,
                                 16777216.0f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::epsilon(),
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // A spread over every sign, exponent and mantissa region, denormals and NaNs included.
    for (uint64_t bits = 1; bits <= 0xffffffffu; bits += 1000003) {
        values.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    }
    {
        PrefStore s(path_);
        for (size_t i = 0; i < values.size(); ++i) s.setFloat("f" + std::to_string(i), values[i]);
    }
    PrefStore s(path_);
    for (size_t i = 0; i < values.size(); ++i) {
        // The default 12345 is returned if a value is missing or came back as another kind, so a
        // lost row cannot pass as a number near the stored one.
        const float got = s.getFloat("f" + std::to_string(i), 12345.0f);
        // For NaN the test asks just that the result is still NaN; the payload bits may change.
        // Other values must match bit for bit, which also separates the two zeros.
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(got)) << i;
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(values[i]))
                << i << ": " << values[i];
        }
    }
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        PrefStore s(path_);
        s.setInt("coins", 10);
        s.setString("pilot", "Kite");
        s.setFloat("volume", 0.5f);
        s.deleteKey("coins");
        // Deleting a key that does not exist must be accepted quietly and leave the other entries
        // alone.
        s.deleteKey("never-written");
        EXPECT_FALSE(s.has("coins"));
        EXPECT_EQ(s.getInt("coins", -1), -1);
        EXPECT_TRUE(s.has("pilot"));
    }
    {
        PrefStore s(path_);
        EXPECT_FALSE(s.has("coins"));
        EXPECT_EQ(s.getString("pilot"), "Kite");
        EXPECT_EQ(s.getFloat("volume"), 0.5f);
        s.deleteAll();
        EXPECT_TRUE(s.entries().empty());
        EXPECT_FALSE(s.has("pilot"));
        // A write after deleteAll has to survive it. On reopening, the one entry must be this one,
        // which also shows that the clearing reached the file before the new value did.
        s.setInt("lives", 3);
    }
    PrefStore s(path_);
    ASSERT_EQ(s.entries().size(), 1u);
    EXPECT_EQ(s.getInt("lives"), 3);
}

// The expected order is by byte value, not alphabetical: 'B' is 0x42 and 'a' is 0x61, so "B" comes
// first. The keys are written as b, a, c, B, so insertion order would fail too.
TEST_F(PrefStoreTest, EntriesAreSortedByKeyWithTheirKinds) {
    PrefStore s(path_);
    s.setString("b", "bee");
    s.setInt("a", 1);
    s.setFloat("c", 0.25f);
    s.setInt("B", 2);
    const auto e = s.entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].key, "B");
    EXPECT_EQ(e[0].kind, Kind::Int);
    EXPECT_EQ(e[0].i, 2);
    EXPECT_EQ(e[1].key, "a");
    EXPECT_EQ(e[1].i, 1);
    EXPECT_EQ(e[2].key, "b");
    EXPECT_EQ(e[2].kind, Kind::String);
    EXPECT_EQ(e[2].s, "bee");
    EXPECT_EQ(e[3].key, "c");
    EXPECT_EQ(e[3].kind, Kind::Float);
    EXPECT_EQ(e[3].f, 0.25f);
}

TEST_F(PrefStoreTest, MovedStoreKeepsWritingToItsFile) {
    {
        PrefStore a(path_);
        a.setInt("coins", 5);
        // The open file passes from a to b and then to c, which gives up its in-memory state for
        // it. The moved-from stores are destroyed at the end of the scope as well, and that must
        // not disturb what c wrote.
        PrefStore b(std::move(a));
        b.setInt("gems", 2);
        PrefStore c = PrefStore::inMemory();
        c = std::move(b);
        EXPECT_EQ(c.file(), path_);
        EXPECT_EQ(c.getInt("coins"), 5);
        c.setInt("lives", 3);
    }
    PrefStore s(path_);
    EXPECT_EQ(s.getInt("coins"), 5);
    EXPECT_EQ(s.getInt("gems"), 2);
    EXPECT_EQ(s.getInt("lives"), 3);
}

// Neither "a" nor "a/b" exists beforehand, so opening the store has to create both levels before
// SQLite can create the file.
TEST_F(PrefStoreTest, CreatesMissingFolders) {
    const fs::path nested = dir_ / "a" / "b" / "profile.sqlite3";
    {
        PrefStore s(nested);
        s.setInt("coins", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(PrefStore(nested).getInt("coins"), 1);
}

// ---- durability ----

TEST_F(PrefStoreTest, WritesSurviveTheProcessBeingKilled) {
    // The store is opened in the child process that EXPECT_EXIT runs. SIGKILL cannot be caught, so
    // no destructor runs there and nothing gets a chance to flush or close. Each setter must have
    // handed its value to the file system by itself.
    EXPECT_EXIT(
        {
            PrefStore s(path_);
            s.setInt("coins", 1234);
            s.setString("pilot", "Kite");
            s.setFloat("volume", 0.85f);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // Nothing was closed or checkpointed: the values live only in the write-ahead log.
    const fs::path wal = fs::path(path_.string() + "-wal");
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);

    // Capturing starts before the store opens, because recovery from the log happens then.
    // Recovery is normal after a kill and must not be reported.
    LogCapture log;
    PrefStore s(path_);
    EXPECT_EQ(s.getInt("coins"), 1234);
    EXPECT_EQ(s.getString("pilot"), "Kite");
    EXPECT_EQ(s.getFloat("volume"), 0.85f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefStoreTest, FlushPutsEverythingInTheMainFile) {
    PrefStore s(path_);
    s.setInt("coins", 42);
    s.setString("pilot", "Kite");
    s.flush();
    // The main file alone, without its log, as a power cut right now would leave it on disk.
    const fs::path copy = dir_ / "copy.sqlite3";
    // Copied while the store is still open, since closing it could also move the log into the main
    // file and hide a flush that does nothing. Under its new name the copy cannot pick up the
    // original's log either, as SQLite looks for one named after the database file.
    fs::copy_file(path_, copy);
    PrefStore c(copy);
    EXPECT_EQ(c.getInt("coins"), 42);
    EXPECT_EQ(c.getString("pilot"), "Kite");
}

// ---- refused writes ----

struct RefusedCase {
    const char* name;
    std::function<void(PrefStore&)> whileLocked;
    bool flushAfter; // else the store is just closed
    // Used twice: as what the store must show in memory while it is locked out, and as what a
    // later store must read from the file.
    std::vector<std::pair<std::string, int>> expected;
};

// Another connection holds the write lock, so every write of the store is refused with "database is locked".
TEST_F(PrefStoreTest, RefusedWritesAreReportedOnceKeptAndRetried) {
    const RefusedCase cases[] = {
        {"sets and deletes, then flush",
         [](PrefStore& s) {
             s.setInt("coins", 2);
             s.deleteKey("gems");
             s.setInt("lives", 4);
         },
         true,
         {{"coins", 2}, {"lives", 4}}},
        {"deleteAll then a set, then close",
         [](PrefStore& s) {
             s.deleteAll();
             s.setInt("lives", 3);
         },
         false,
         {{"lives", 3}}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new file. On the first pass there is nothing to remove, which is
        // not an error for fs::remove.
        fs::remove(path_);
        {
            PrefStore s(path_);
            s.setInt("coins", 1);
            s.setInt("gems", 3);
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once, without changing anything. It comes
            // after the two setup writes, so those still reach the file.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            LogCapture log;
            c.whileLocked(s);
            // The first case has three refused writes and still expects one line, so a store must
            // report the first refusal and stay quiet about the following ones.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_THAT(log.lines()[0], HasSubstr(path_.string()));
            EXPECT_THAT(log.lines()[0], HasSubstr("locked"));
            for (const auto& [key, value] : c.expected) EXPECT_EQ(s.getInt(key, -1), value) << key;
            // Refused changes must already count in memory. In the first case coins is 2, gems is
            // gone and lives is new, so two entries remain although the file still holds coins 1
            // and gems 3.
            EXPECT_EQ(s.entries().size(), c.expected.size());

            // The lock has to be released before the next write, which is the store's chance to
            // bring the refused changes along. The second case has no flush, so there that write
            // or the closing must save them.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            s.setInt("after", 1);
            if (c.flushAfter) s.flush();
            EXPECT_EQ(log.lines().size(), 1u);
        }
        PrefStore s(path_);
        for (const auto& [key, value] : c.expected) EXPECT_EQ(s.getInt(key, -1), value) << key;
        EXPECT_EQ(s.getInt("after"), 1);
        // One more than expected because of "after". A refused delete that was forgotten would
        // leave "gems" or "coins" behind and raise this count.
        EXPECT_EQ(s.entries().size(), c.expected.size() + 1);
    }
}

TEST_F(PrefStoreTest, ReadOnlyProfileLoadsAndReportsWritesOnce) {
    if (!permissionsEnforced()) GTEST_SKIP() << "permission bits are not enforced for this user (root?)";
    {
        PrefStore s(path_);
        s.setInt("coins", 7);
    }
    // The first store must be closed by now, so that its values are in the file before writing is
    // forbidden.
    fs::permissions(path_, fs::perms::owner_read);
    {
        LogCapture log;
        PrefStore s(path_);
        EXPECT_EQ(s.getInt("coins"), 7);
        s.setInt("coins", 8);
        s.setString("pilot", "Kite");
        s.flush();
        // Writes that cannot be saved still change what this store returns. The file keeps the old
        // value, which is why a new store reads 7 again at the end.
        EXPECT_EQ(s.getInt("coins"), 8);
        EXPECT_EQ(s.getString("pilot"), "Kite");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr(path_.string()));
    }
    EXPECT_EQ(PrefStore(path_).getInt("coins"), 7);
}

// ---- unreadable profiles ----

struct CorruptCase {
    // Names the case in failure output, through SCOPED_TRACE.
    const char* name;
    std::function<void(const fs::path&)> make;
    bool hasWal; // a "-wal" companion exists and must travel with the file
};

TEST_F(PrefStoreTest, UnreadableProfileIsMovedAsideAndANewOneStarted) {
    const CorruptCase cases[] = {
        {"random bytes",
         [](const fs::path& p) {
             writeBytes(p, randomBytes(4096, 1));
             writeBytes(p.string() + "-wal", randomBytes(500, 2));
         },
         true},
        {"text file", [](const fs::path& p) { writeBytes(p, "coins=1234\nvolume=0.85\n"); }, false},
        {"truncated header", [](const fs::path& p) { writeBytes(p, "SQLite format"); }, false},
        {"header then garbage",
         [](const fs::path& p) {
             // The explicit length 16 keeps the NUL that ends SQLite's header string. With the
             // 4080 random bytes the file is 4096 bytes long and looks like a database until its
             // content is read.
             writeBytes(p, std::string("SQLite format 3\0", 16) + randomBytes(4080, 3));
         },
         false},
        {"another program's database",
         [](const fs::path& p) {
             // A sound SQLite database without the store's table. Being readable by SQLite is not
             // enough to be accepted as a profile.
             rawSql(p,
                    "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
         },
         false},
        {"another program's database with its log",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr,
                          nullptr, nullptr);
             // Keep the log on disk, as a program that crashed would.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             sqlite3_close(db);
             // Removes the shared-memory index, leaving the database and its log as the two files
             // that must be moved.
             fs::remove(p.string() + "-shm");
         },
         true},
        {"profile of a newer format",
         [](const fs::path& p) {
             {
                 PrefStore s(p);
                 s.setInt("coins", 1);
             }
             // Changes just the version number in the database header. The rows stay valid, so the
             // store has to refuse the file because of the version alone.
             rawSql(p, "PRAGMA user_version = 99;");
         },
         false},
        {"damaged pages",
         [](const fs::path& p) {
             {
                 PrefStore s(p);
                 // 300 values of 100 characters make at least 30000 bytes, well above the three
                 // blocks of 4096 that the assertion below asks for.
                 for (int i = 0; i < 300; ++i) s.setString("key" + std::to_string(i), std::string(100, 'x'));
             }
             std::string bytes = testfiles::readFile(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 8192 to 12287 and leaves the start of the file intact, so the file
             // still opens as a database and the damage lies deeper in.
             bytes.replace(2 * 4096, 4096, randomBytes(4096, 4));
             writeBytes(p, bytes);
         },
         false},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        c.make(path_);
        // Read before the store opens the path, because afterwards another file stands there. The
        // check that follows confirms that the case really produced the log it promises.
        const std::string original = testfiles::readFile(path_);
        const std::string wal = c.hasWal ? testfiles::readFile(path_.string() + "-wal") : "";
        ASSERT_EQ(fs::exists(path_.string() + "-wal"), c.hasWal);
        {
            LogCapture log;
            PrefStore s(path_);
            const auto moved = movedAside();
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(isMovedAsideName(moved[0].filename().string())) << moved[0];
            EXPECT_TRUE(testfiles::readFile(moved[0]) == original);
            if (c.hasWal) {
                // The old log has to move too. Left behind, it would lie next to the new profile
                // under the very name SQLite looks for.
                EXPECT_TRUE(testfiles::readFile(moved[0].string() + "-wal") == wal);
            }
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_THAT(log.lines()[0], HasSubstr("Profile " + path_.string() + " "));
            EXPECT_THAT(log.lines()[0], HasSubstr("moved it to " + moved[0].string()));
            EXPECT_TRUE(s.entries().empty());
            s.setInt("coins", 7);
        }
        LogCapture log;
        PrefStore s(path_);
        EXPECT_EQ(s.getInt("coins"), 7);
        EXPECT_TRUE(log.lines().empty());
        // Still one moved file: the replacement is a valid profile, so opening it again moves
        // nothing and logs nothing.
        EXPECT_EQ(movedAside().size(), 1u);
    }
}

TEST_F(PrefStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Earlier copies under every name the move could pick in the next few seconds.
    std::vector<fs::path> earlier;
    const std::time_t now = std::time(nullptr);
    // Covers 12 seconds, from one before now to ten after, so the plain time stamp is taken
    // whenever the store picks its name in that span. The stamps use local time in the format
    // isMovedAsideName accepts.
    for (std::time_t t = now - 1; t <= now + 10; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        earlier.push_back(path_.string() + ".corrupt-" + stamp);
        writeBytes(earlier.back(), "earlier copy " + earlier.back().string());
    }
    writeBytes(path_, "not a database");
    LogCapture log;
    PrefStore s(path_);
    // Each earlier copy contains its own path, so both an overwritten file and two swapped ones
    // would be noticed.
    for (const fs::path& e : earlier) EXPECT_EQ(testfiles::readFile(e), "earlier copy " + e.string());
    const auto all = movedAside();
    ASSERT_EQ(all.size(), earlier.size() + 1);
    std::optional<fs::path> moved;
    for (const fs::path& p : all) {
        // The file not in the prepared list is the one the store has just moved. The count above
        // ensures that there is exactly one more than before.
        if (std::find(earlier.begin(), earlier.end(), p) == earlier.end()) moved = p;
    }
    ASSERT_TRUE(moved);
    EXPECT_EQ(testfiles::readFile(*moved), "not a database");
    EXPECT_EQ(log.lines().size(), 1u);
}

// SQLite takes a file without any bytes for a new database, so this must count as a fresh profile:
// nothing moved and nothing logged.
TEST_F(PrefStoreTest, ZeroLengthFileIsAnEmptyProfile) {
    writeBytes(path_, "");
    {
        LogCapture log;
        PrefStore s(path_);
        EXPECT_TRUE(s.entries().empty());
        s.setInt("coins", 3);
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(PrefStore(path_).getInt("coins"), 3);
}

TEST_F(PrefStoreTest, RowsThatDoNotMatchTheirKindAreSkippedOnce) {
    {
        PrefStore s(path_);
        s.setInt("good", 1);
        s.setInt("count", 2);
        s.setFloat("volume", 0.5f);
    }
    // Damages two rows in different ways: an integer row that holds text, and a row whose kind is
    // unknown. The database itself stays valid.
    rawSql(path_, "UPDATE prefs SET value = 'text' WHERE key = 'count';"
                  "UPDATE prefs SET kind = 99 WHERE key = 'volume';");
    {
        LogCapture log;
        PrefStore s(path_);
        EXPECT_EQ(s.getInt("good"), 1);
        EXPECT_FALSE(s.has("count"));
        EXPECT_FALSE(s.has("volume"));
        // Two rows were skipped, yet one line is expected for the whole load.
        EXPECT_EQ(log.lines().size(), 1u);
        // Writing the key again replaces its bad row, so the next load finds "count" and complains
        // about "volume" alone.
        s.setInt("count", 5);
    }
    EXPECT_TRUE(movedAside().empty());
    LogCapture log;
    PrefStore s(path_);
    EXPECT_EQ(s.getInt("count"), 5);
    EXPECT_FALSE(s.has("volume"));
    ASSERT_EQ(log.lines().size(), 1u); // the untouched bad row is still there
    EXPECT_THAT(log.lines()[0], HasSubstr("\"volume\""));
}

// ---- files that cannot be opened ----

TEST_F(PrefStoreTest, InaccessibleLocationThrowsNamingThePath) {
    if (!permissionsEnforced()) GTEST_SKIP() << "permission bits are not enforced for this user (root?)";
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path unreadable = dir_ / "unreadable.sqlite3";
    {
        PrefStore s(unreadable);
        s.setInt("coins", 1);
    }
    // This file lies in a folder that can be written, so it could be renamed. The store must throw
    // all the same, and not treat refused access as a damaged profile.
    fs::permissions(unreadable, fs::perms::none);

    for (const fs::path& p : {locked / "profile.sqlite3", locked / "sub" / "profile.sqlite3", unreadable}) {
        SCOPED_TRACE(p.string());
        try {
            PrefStore s(p);
            // Reached when the constructor did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "opened";
        } catch (const PrefStoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(p.string()));
        }
    }
}

TEST_F(PrefStoreTest, UnreadableProfileThatCannotBeMovedIsLeftAlone) {
    if (!permissionsEnforced()) GTEST_SKIP() << "permission bits are not enforced for this user (root?)";
    writeBytes(path_, "not a database");
    // Without write permission on the folder the file cannot be renamed, and no new one can be
    // created beside it. The store then has to work from memory, log one line for the opening and
    // the later writes together, and leave the bytes as they are.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    PrefStore s(path_);
    s.setInt("coins", 3);
    EXPECT_EQ(s.getInt("coins"), 3);
    s.flush();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(testfiles::readFile(path_), "not a database");
    EXPECT_TRUE(movedAside().empty());
}

// ---- default location ----

class ScopedEnv {
public:
    // Sets the variable for the lifetime of the object, or removes it when no value is given. The
    // name is kept as a pointer and used again in the destructor, so it must outlive the object,
    // as the string literals used below do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before the change, since setenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, so it is removed again rather than
        // set to some value.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the old value a second time, possibly after someone else had changed
    // the variable.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefStoreDefaultFile, FollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/x", "/home/p", "/data/x/volantis/profile.sqlite3"},
        {std::nullopt, "/home/p", "/home/p/.local/share/volantis/profile.sqlite3"},
        {"", "/home/p", "/home/p/.local/share/volantis/profile.sqlite3"},
        {"relative/data", "/home/p", "/home/p/.local/share/volantis/profile.sqlite3"},
        {"/data/x", std::nullopt, "/data/x/volantis/profile.sqlite3"},
        {std::nullopt, std::nullopt, fs::current_path() / "profile.sqlite3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // Both guards end with each pass, so a case does not see the variables of the one before
        // it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PrefStore::defaultFile(), c.expected);
    }
}

} // namespace
