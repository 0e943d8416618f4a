/*
 * Builds the path of a player file from the environment, without creating any folder.
 */
#include "platform/core/UserFile.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path userFile(const char* xdgVariable, const fs::path& homeFolder, const char* name) {
    const char* xdg = std::getenv(xdgVariable);
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "volantis" / name;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / homeFolder / "volantis" / name;
    // With an error code a failed lookup does not throw; the bare name is returned instead.
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? fs::path(name) : cwd / name;
}

} // namespace engine
