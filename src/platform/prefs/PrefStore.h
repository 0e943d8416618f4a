#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Thrown only when the profile file cannot be created or read at all; the message names the path.
class PrefStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's profile: int, float and string values under case-sensitive keys, kept in SQLite.
//
// Reads are served from an in-memory copy loaded at open. Every write goes to the database at once, in its
// own transaction, so a crash of the process loses nothing already written; flush() also makes it survive a
// power cut. A file that is not a readable profile is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" (never
// deleted) and a new profile is started, with one log line.
//
// A write that the database refuses (disk full, read-only file, locked by another process) still changes the
// in-memory value, so the session goes on as if it had worked; the first failure of each kind is logged,
// and flush() (and closing the store) tries those writes again. A profile that can be read but not written
// (a read-only file, or a read-only folder that cannot hold the companion files) is loaded into an in-memory
// copy, with one log line: the session plays on and nothing reaches the file.
//
// One process at a time writes a profile: the store that opens it first holds a lock on "<file>.lock" until
// it is destroyed. A store opened while another process holds it reads the profile as it is then, saves
// nothing (saving() is false and saveProblem() says the profile is in use) and logs one line.
//
// Several changes that belong together (a price paid and what it buys) are made inside one Transaction:
// they reach the file together when it ends, or, after a crash, not at all.
//
// Integers are kept as 64-bit values; getInt() reads one beyond the 32-bit range as the nearest 32-bit value.
//
// One thread at a time. A moved-from store may only be destroyed or assigned to.
class PrefStore {
public:
    // While one lives, the store's changes are held back; when the outermost ends they are written in one
    // database transaction. Reads see the changes at once. Left by an exception, or after cancel(), the
    // changes are put back instead. Nests: only the outermost writes.
    class Transaction {
    public:
        explicit Transaction(PrefStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Puts back every change of the open transaction (also those of enclosing ones).
        void cancel();

    private:
        PrefStore* store_;
        int exceptions_;
    };

    explicit PrefStore(std::filesystem::path file);
    // No file: same behaviour, nothing outlives the object. For tests of game code.
    static PrefStore inMemory();

    ~PrefStore();
    PrefStore(PrefStore&&) noexcept;
    PrefStore& operator=(PrefStore&&) noexcept;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int getInt(std::string_view key, int def = 0) const;
    std::int64_t getInt64(std::string_view key, std::int64_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    void setInt(std::string_view key, int v);
    void setInt64(std::string_view key, std::int64_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    bool has(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Retries failed writes, then makes everything written so far durable on disk.
    void flush();

    // False while a change has not reached the file, and always for a read-only profile played on a copy;
    // true for an in-memory store. saveProblem() then says why in one line (naming the file).
    bool saving() const;
    const std::string& saveProblem() const;
    // Another running process owned the file when this store opened it.
    bool inUseElsewhere() const;

    enum class Kind { Int, Float, String };
    struct Entry {
        std::string key;
        Kind kind;
        std::int64_t i;
        float f;
        std::string s;
    };
    // Sorted by key (byte order).
    std::vector<Entry> entries() const;

    // Empty for an in-memory store.
    const std::filesystem::path& file() const;

    // $XDG_DATA_HOME/volantis/profile.sqlite3, else ~/.local/share/volantis/profile.sqlite3; with HOME unset,
    // profile.sqlite3 in the current directory.
    static std::filesystem::path defaultFile();

private:
    struct Impl;
    explicit PrefStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The engine's profile store: the one given with Engine::setPrefs, else an in-memory store the engine owns
// (a scene run on its own keeps its progress until the engine goes, and no other engine sees it).
PrefStore& profileStore(Engine& engine);

} // namespace engine
