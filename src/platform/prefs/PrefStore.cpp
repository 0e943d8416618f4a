#include "platform/prefs/PrefStore.h"
#include "platform/prefs/ProfileGuard.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/UserFile.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Marks a file as ours (PRAGMA application_id, "Vola"), so any other SQLite file is recognised as foreign.
constexpr int kApplicationId = ProfileApplicationId;
constexpr int kSchemaVersion = 1;

// Kind codes as written to the file; fixed, whatever the enum's order.
constexpr int kStoredInt = 1;
constexpr int kStoredFloat = 2;
constexpr int kStoredString = 3;

// Another running copy of the game may hold the write lock for a moment; the main thread must not stall long.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

using Value = std::variant<int, float, std::string>; // index order matches PrefStore::Kind

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view k) const noexcept { return std::hash<std::string_view>{}(k); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Statement(s);
}

bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats: -0.0f must replace 0.0f, and a NaN equals itself here.
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// The value in column 2 of a prefs row, if it is what its kind says.
std::optional<Value> readValue(sqlite3_stmt* s, int kind) {
    const int type = sqlite3_column_type(s, 2);
    if (kind == kStoredInt && type == SQLITE_INTEGER) {
        const long long i = sqlite3_column_int64(s, 2);
        if (i >= INT32_MIN && i <= INT32_MAX) return Value(static_cast<int>(i));
    } else if (kind == kStoredFloat && type == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(s, 2);
        if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max()) {
            return Value(static_cast<float>(d));
        }
    } else if (kind == kStoredFloat && type == SQLITE_NULL) {
        return Value(std::numeric_limits<float>::quiet_NaN()); // SQLite keeps a NaN as NULL
    } else if (kind == kStoredString && type == SQLITE_TEXT) {
        const auto* t = static_cast<const char*>(sqlite3_column_blob(s, 2));
        return Value(std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
    }
    return std::nullopt;
}

bool isUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool pathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Outcome of looking at an existing file before trusting it.
struct Probe {
    enum class Verdict { Ours, Empty, NotOurs } verdict = Verdict::NotOurs;
    std::string reason; // why it is not ours, for the log line
};

} // namespace

struct PrefStore::Impl {
    fs::path file;
    sqlite3* db = nullptr;
    Statement upsert, remove, clear;
    ValueMap values;

    // Writes the database refused; retried by flush() and at close.
    std::set<std::string, std::less<>> pending;
    bool clearPending = false;    // a deleteAll failed: the whole table must be rewritten from `values`
    std::set<int> loggedFailures; // primary result codes already reported
    bool syncDirOnFlush = false;
    // The file can be read but not written (read-only file or folder): the session plays on a copy of it
    // in memory and nothing reaches the file.
    bool copyOnly = false;
    std::string problem; // why the latest change did not reach the file; empty while everything did

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    ~Impl() {
        if (!db) return;
        retryPending();
        upsert.reset();
        remove.reset();
        clear.reset();
        // The last connection to close checkpoints the WAL into the main file and removes it.
        sqlite3_close_v2(db);
    }

    std::string where() const { return file.empty() ? std::string("(in memory)") : file.string(); }

    // ---- opening ----

    void openMemory() {
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            throw PrefStoreError("Cannot open an in-memory profile: " + std::string(sqlite3_errmsg(db)));
        }
        sqlite3_extended_result_codes(db, 1);
        createSchema();
        prepareWrites();
    }

    void openFile(fs::path path) {
        file = std::move(path);
        if (file.has_parent_path()) {
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            if (ec) {
                throw PrefStoreError("Cannot create the folder for profile " + file.string() + ": " +
                                     ec.message());
            }
        }
        syncDirOnFlush = !pathTaken(file);
        for (int attempt = 0;; ++attempt) {
            Probe probe;
            try {
                openConnection();
                probe = inspect();
            } catch (const PrefStoreError&) {
                // A read-only folder refuses the companion files a WAL profile needs even to be read.
                if (openCopy()) return;
                throw;
            }
            if (probe.verdict != Probe::Verdict::NotOurs) {
                if (probe.verdict == Probe::Verdict::Ours && readOnly()) {
                    sqlite3_close_v2(db);
                    db = nullptr;
                    if (openCopy()) return;
                    openConnection();
                }
                attach(probe.verdict == Probe::Verdict::Empty);
                return;
            }
            if (attempt > 0) {
                throw PrefStoreError("Cannot start a new profile at " + file.string() + ": " + probe.reason);
            }
            // Leave the file exactly as found: no checkpoint that would fold its WAL into it.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close_v2(db);
            db = nullptr;
            if (!moveAside(probe.reason)) return;
        }
    }

    void openConnection() {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            db = nullptr;
            throw PrefStoreError("Cannot open profile " + file.string() + ": " + msg);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }

    // A file SQLite opened read-only, or one whose folder refuses its WAL companions, takes no write at all.
    // Locked by another process is not read-only: those writes are retried.
    bool readOnly() {
        if (sqlite3_db_readonly(db, "main") == 1) return true;
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return (rc & 0xff) == SQLITE_READONLY;
    }

    // Reads the file without writing it, then switches to an in-memory copy of it. First as a plain
    // read-only reader (which sees commits still in a -wal file); where the folder refuses even the -shm file
    // that needs, as immutable (no companion file is made or read). False, with nothing changed, when it
    // cannot be read either way.
    bool openCopy() {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return false;
        std::string uri = "file:";
        for (const char ch : fs::absolute(file, ec).string()) {
            if (ch == '%' || ch == '?' || ch == '#') {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(ch));
                uri += hex;
            } else {
                uri += ch;
            }
        }
        std::optional<Probe> probe;
        for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
            values.clear();
            probe = readCopy(uri + query);
            if (probe) break;
        }
        if (!probe) {
            values.clear();
            return false;
        }
        openMemory();
        copyOnly = true;
        syncDirOnFlush = false;
        problem = "the profile " + file.string() + " cannot be written";
        if (probe->verdict == Probe::Verdict::NotOurs) {
            values.clear();
            Log::line(
                "Profile " + file.string() + " is not a readable profile (" + probe->reason +
                ") and cannot be moved aside (read-only); playing with a new profile that will not be saved");
        } else {
            Log::line("Profile " + file.string() +
                      " cannot be written (read-only); playing on with a copy of it in memory");
        }
        return true;
    }

    // What the file is, its values loaded when it is ours; nullopt when it cannot be read this way.
    std::optional<Probe> readCopy(const std::string& uri) {
        std::optional<Probe> probe;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            try {
                probe = inspect();
                if (probe->verdict == Probe::Verdict::Ours) load();
            } catch (const PrefStoreError&) {
                probe.reset(); // inspect and load close the connection when they fail
            }
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        return probe;
    }

    [[noreturn]] void failOpen(const std::string& what) {
        std::string msg = what + ": " + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        db = nullptr;
        throw PrefStoreError("Cannot open profile " + file.string() + " (" + msg + ")");
    }

    // Reads one integer from a single-row query; false with rc set when the query fails.
    bool queryInt(const char* sql, long long& out, int& rc) {
        Statement s = prepare(db, sql, rc);
        if (rc != SQLITE_OK) return false;
        rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return false;
        out = sqlite3_column_int64(s.get(), 0);
        rc = SQLITE_OK;
        return true;
    }

    // Only reads, so a file that turns out not to be ours is left untouched.
    Probe inspect() {
        long long appId = 0, version = 0, objects = 0;
        int rc = SQLITE_OK;
        if (!queryInt("PRAGMA application_id", appId, rc) || !queryInt("PRAGMA user_version", version, rc) ||
            !queryInt("SELECT count(*) FROM sqlite_schema", objects, rc)) {
            if (isUnreadable(rc)) return {Probe::Verdict::NotOurs, sqlite3_errstr(rc)};
            failOpen("cannot read it");
        }
        if (appId == 0 && version == 0 && objects == 0) return {Probe::Verdict::Empty, {}};
        if (appId != kApplicationId) return {Probe::Verdict::NotOurs, "it holds another program's data"};
        if (version != kSchemaVersion) {
            return {Probe::Verdict::NotOurs, "profile format " + std::to_string(version) +
                                                 " is not the format " + std::to_string(kSchemaVersion) +
                                                 " this game reads"};
        }
        Statement probeTable = prepare(db, "SELECT key, kind, value FROM prefs LIMIT 0", rc);
        if (rc != SQLITE_OK) {
            if (isUnreadable(rc)) return {Probe::Verdict::NotOurs, sqlite3_errstr(rc)};
            return {Probe::Verdict::NotOurs, "its prefs table is missing or has other columns"};
        }
        Statement check = prepare(db, "PRAGMA quick_check", rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            if (isUnreadable(rc)) return {Probe::Verdict::NotOurs, sqlite3_errstr(rc)};
            failOpen("cannot check it");
        }
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!first || std::strcmp(first, "ok") != 0) {
            return {Probe::Verdict::NotOurs, "it is damaged: " + std::string(first ? first : "?")};
        }
        return {Probe::Verdict::Ours, {}};
    }

    // Renames the file and its companions to "<name>.corrupt-<local time>[-N]". Returns false when it could
    // not, after switching to a profile that lives only in memory, so the file is never written over.
    bool moveAside(const std::string& reason) {
        const std::string base = file.string() + ".corrupt-" + timeStamp();
        fs::path target = base;
        auto taken = [](const fs::path& t) {
            if (pathTaken(t)) return true;
            return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                               [&](const char* c) { return pathTaken(withSuffix(t, c)); });
        };
        for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) {
            Log::line("Profile " + file.string() + " is not a readable profile (" + reason +
                      ") and could not be moved aside (" + ec.message() +
                      "); playing with a new profile that will not be saved");
            openMemory();
            copyOnly = true;
            syncDirOnFlush = false;
            problem = "the profile " + file.string() + " is not readable and could not be moved aside";
            return false;
        }
        for (const char* c : kCompanions) {
            const fs::path from = withSuffix(file, c);
            if (pathTaken(from)) fs::rename(from, withSuffix(target, c), ec);
        }
        Log::line("Profile " + file.string() + " is not a readable profile (" + reason + "); moved it to " +
                  target.string() + " and started a new profile");
        syncDirOnFlush = true;
        return true;
    }

    void createSchema() {
        // Pragmas take no bound parameters; these numbers are our own constants.
        // clang-format off
        const std::string sql =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
            "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
            "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
            "COMMIT;";
        // clang-format on
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string msg = sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
            db = nullptr;
            throw PrefStoreError("Cannot create profile " + where() + ": " + msg);
        }
    }

    void attach(bool fresh) {
        // WAL: a commit is an append to the log, and a killed process loses no committed transaction.
        // synchronous=NORMAL skips the fsync per commit; only a power cut can lose the newest commits, and
        // flush() closes that gap. A read-only file keeps its journal mode; its writes fail and are reported.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (fresh) {
            createSchema();
        } else {
            load();
        }
        prepareWrites();
    }

    void load() {
        int rc = SQLITE_OK;
        Statement s = prepare(db, "SELECT key, kind, value FROM prefs", rc);
        if (rc != SQLITE_OK) failOpen("cannot read it");
        int ignored = 0;
        std::string firstIgnored;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const auto* k = static_cast<const char*>(sqlite3_column_blob(s.get(), 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 0)));
            std::optional<Value> v = readValue(s.get(), sqlite3_column_int(s.get(), 1));
            if (v) {
                values.insert_or_assign(std::move(key), std::move(*v));
            } else if (ignored++ == 0) {
                firstIgnored = std::move(key);
            }
        }
        if (rc != SQLITE_DONE) failOpen("cannot read it");
        if (ignored > 0) {
            // Left in the file as they are: a later write of the same key replaces them.
            Log::line("Profile " + where() + ": ignored " + std::to_string(ignored) +
                      " entries whose value does not match their kind (first: \"" + firstIgnored + "\")");
        }
    }

    void prepareWrites() {
        int rc = SQLITE_OK;
        upsert = prepare(db,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         rc);
        if (rc == SQLITE_OK) remove = prepare(db, "DELETE FROM prefs WHERE key = ?1", rc);
        if (rc == SQLITE_OK) clear = prepare(db, "DELETE FROM prefs", rc);
        if (rc != SQLITE_OK) failOpen("cannot prepare writes");
    }

    // ---- writing ----

    int stepOnce(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    }

    int writeRow(std::string_view key, const Value& v) {
        sqlite3_stmt* s = upsert.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(s, 2, kStoredInt);
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            // float -> double is exact, and so is the way back: the float round-trips bit for bit.
            sqlite3_bind_int(s, 2, kStoredFloat);
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const std::string& str = std::get<std::string>(v);
            sqlite3_bind_int(s, 2, kStoredString);
            sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
        }
        return stepOnce(s);
    }

    int deleteRow(std::string_view key) {
        sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return stepOnce(remove.get());
    }

    // `unsaved`: the failure leaves a change out of the file (a failed checkpoint does not).
    void noteFailure(int rc, const std::string& what, bool unsaved = true) {
        if (unsaved) problem = "could not " + what + " in " + where() + " (" + sqlite3_errstr(rc) + ")";
        if (!loggedFailures.insert(rc & 0xff).second) return;
        Log::line("Profile " + where() + ": could not " + what + " (" + sqlite3_errstr(rc) +
                  "); the change is kept for this session and tried again at the next flush");
    }

    // Writes the in-memory state of one key (a value or its absence) in its own transaction.
    void persist(std::string_view key) {
        auto it = values.find(key);
        const int rc = it != values.end() ? writeRow(key, it->second) : deleteRow(key);
        auto p = pending.find(key);
        if (rc == SQLITE_DONE) {
            if (p != pending.end()) pending.erase(p);
            settled();
            return;
        }
        if (p == pending.end()) pending.emplace(key);
        noteFailure(rc, "save \"" + std::string(key) + "\"");
    }

    void set(std::string_view key, Value v) {
        auto it = values.find(key);
        if (it != values.end()) {
            // Nothing owed to disk: either the row holds it, or it is pending and flush() will write it.
            if (sameValue(it->second, v)) return;
            it->second = std::move(v);
        } else {
            values.emplace(std::string(key), std::move(v));
        }
        persist(key);
    }

    void removeKey(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end() && !pending.count(key)) return; // nothing in memory, nothing owed to disk
        if (it != values.end()) values.erase(it);
        persist(key);
    }

    void removeAll() {
        values.clear();
        pending.clear();
        clearPending = false;
        const int rc = stepOnce(clear.get());
        if (rc != SQLITE_DONE) {
            clearPending = true;
            noteFailure(rc, "delete all entries");
            return;
        }
        settled();
    }

    // Everything owed to the file has reached it.
    void settled() {
        if (pending.empty() && !clearPending && !copyOnly) problem.clear();
    }

    bool saving() const { return !copyOnly && pending.empty() && !clearPending; }

    // Replays refused writes in one transaction; on failure everything stays pending.
    void retryPending() {
        if (pending.empty() && !clearPending) return;
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && clearPending) {
            rc = stepOnce(clear.get());
            for (auto it = values.begin(); rc == SQLITE_DONE && it != values.end(); ++it) {
                rc = writeRow(it->first, it->second);
            }
        } else if (rc == SQLITE_OK) {
            rc = SQLITE_DONE;
            for (auto k = pending.begin(); rc == SQLITE_DONE && k != pending.end(); ++k) {
                auto it = values.find(*k);
                rc = it != values.end() ? writeRow(*k, it->second) : deleteRow(*k);
            }
        }
        if (rc == SQLITE_DONE) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            pending.clear();
            clearPending = false;
            settled();
            return;
        }
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        noteFailure(rc, "save earlier changes");
    }

    void flush() {
        retryPending();
        // Commits are already in the WAL, which synchronous=NORMAL does not fsync. A FULL checkpoint fsyncs
        // the WAL, copies every frame into the main file and fsyncs that (PASSIVE could stop early while
        // another reader holds frames). A no-op for memory or a non-WAL read-only file.
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            noteFailure(rc, "flush", false);
            return;
        }
        if (syncDirOnFlush) {
            // A new file is durable only once its directory entry is; SQLite syncs the file, not the folder.
            const int fd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) {
                if (::fsync(fd) == 0) syncDirOnFlush = false;
                ::close(fd);
            }
        }
    }
};

PrefStore::PrefStore(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
    impl_->openFile(std::move(file));
}

PrefStore::PrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefStore PrefStore::inMemory() {
    auto impl = std::make_unique<Impl>();
    impl->openMemory();
    return PrefStore(std::move(impl));
}

PrefStore::~PrefStore() = default;
PrefStore::PrefStore(PrefStore&&) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&&) noexcept = default;

int PrefStore::getInt(std::string_view key, int def) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
    auto it = impl_->values.find(key);
    if (it != impl_->values.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(def);
}

void PrefStore::setInt(std::string_view key, int v) { impl_->set(key, v); }
void PrefStore::setFloat(std::string_view key, float v) { impl_->set(key, v); }
void PrefStore::setString(std::string_view key, std::string_view v) { impl_->set(key, std::string(v)); }

bool PrefStore::has(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void PrefStore::deleteKey(std::string_view key) { impl_->removeKey(key); }
void PrefStore::deleteAll() { impl_->removeAll(); }
void PrefStore::flush() { impl_->flush(); }

bool PrefStore::saving() const { return impl_->saving(); }
const std::string& PrefStore::saveProblem() const { return impl_->problem; }

std::vector<PrefStore::Entry> PrefStore::entries() const {
    std::vector<Entry> out;
    out.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values) {
        Entry e{key, static_cast<Kind>(value.index()), 0, 0.0f, {}};
        if (const int* i = std::get_if<int>(&value)) e.i = *i;
        if (const float* f = std::get_if<float>(&value)) e.f = *f;
        if (const std::string* s = std::get_if<std::string>(&value)) e.s = *s;
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

const std::filesystem::path& PrefStore::file() const { return impl_->file; }

std::filesystem::path PrefStore::defaultFile() {
    return userFile("XDG_DATA_HOME", fs::path(".local") / "share", "profile.sqlite3");
}

namespace {

// Holds an engine's in-memory store for as long as the engine lives.
class MemoryPrefs : public EngineSystem {
public:
    explicit MemoryPrefs(Engine&) {}
    PrefStore store = PrefStore::inMemory();
};

} // namespace

PrefStore& profileStore(Engine& engine) {
    if (PrefStore* set = engine.prefs()) return *set;
    return engine.system<MemoryPrefs>().store;
}

} // namespace engine
