#include "platform/prefs/ProfileGuard.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bytes [at, at + 4) of an SQLite header, big-endian.
std::uint32_t headerWord(const std::array<unsigned char, 100>& h, std::size_t at) {
    return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
           std::uint32_t{h[at + 3]};
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec1, ec2;
    const fs::path ca = fs::weakly_canonical(a, ec1), cb = fs::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}

// A write-ahead log of SQLite beside an empty main file: a profile whose first commits were never folded in.
bool hasLog(const fs::path& file) {
    fs::path wal = file;
    wal += "-wal";
    std::ifstream in(wal, std::ios::binary);
    unsigned char magic[4] = {};
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return false;
    return magic[0] == 0x37 && magic[1] == 0x7f && magic[2] == 0x06 && (magic[3] == 0x82 || magic[3] == 0x83);
}

} // namespace

std::optional<std::string> foreignProfileReason(const fs::path& file, const fs::path& ownFolder) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // Nothing there (or a dangling link, which SQLite would create through): a new profile is made.
        // A path that cannot be looked at fails later, when it is opened, naming the reason.
        return std::nullopt;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (sameFolder(folder, ownFolder)) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return "it is a directory";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (st.st_size == 0) {
        if (hasLog(file)) return std::nullopt;
        return "it is an empty file, not an SQLite database";
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt; // unreadable: opening it reports that
    std::array<unsigned char, 100> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    static constexpr char Magic[] = "SQLite format 3";
    if (in.gcount() < 100 || std::memcmp(header.data(), Magic, sizeof Magic) != 0)
        return "it is not an SQLite database";
    const std::uint32_t applicationId = headerWord(header, 68);
    if (applicationId == static_cast<std::uint32_t>(ProfileApplicationId)) return std::nullopt;
    // No id and no schema ever written (the schema cookie at 40 counts its changes): an empty database.
    if (applicationId == 0 && headerWord(header, 40) == 0) return std::nullopt;
    return "it is another program's SQLite database";
}

} // namespace engine
