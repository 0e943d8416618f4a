/*
 * Picks the path of a player's file from the environment and replaces such a file on disk by way
 * of a temporary sibling. userFile only works out a path and creates nothing, so saveUserFile
 * makes the missing folders itself. A save moves an unreadable old file aside first, then writes
 * the new text and renames it into place.
 */
#include "platform/core/UserFile.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path userFile(const char* xdgVariable, const fs::path& homeFolder, const char* name) {
    const char* xdg = std::getenv(xdgVariable);
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "volantis" / name;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / homeFolder / "volantis" / name;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? fs::path(name) : cwd / name;
}

bool saveUserFile(const fs::path& path, bool& keepBadFile, std::string_view what, const std::string& text,
                  std::string& error) {
    std::error_code ec;
    // The result is not checked here: without the folder, opening the temporary file fails and
    // that error is reported.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (keepBadFile && fs::exists(path, ec)) {
        fs::path aside = path;
        aside += ".bad";
        fs::rename(path, aside, ec);
        if (ec) {
            error = path.string() + ": the unreadable file could not be moved aside (" + ec.message() + ")";
            return false;
        }
        Log::line(std::string(what) + ": the unreadable " + path.string() + " was kept as " + aside.string());
    }
    // Cleared only after the move worked, so a failed move is tried again on the next save.
    keepBadFile = false;
    fs::path temp = path;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // A failed open ends up here too, and the flush brings out buffered write errors before
        // the old file is replaced.
        if (!out.flush()) {
            error = temp.string() + ": cannot write the file";
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = path.string() + ": cannot replace the file (" + ec.message() + ")";
        return false;
    }
    return true;
}

} // namespace engine
