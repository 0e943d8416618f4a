/*
 * Finds the player's desktop folders from environment variables and the user-dirs.dirs file, and
 * picks unused, time-stamped file names in a folder. Each lookup falls through to the next when it
 * yields no absolute path, ending under the home folder. Nothing is created here.
 */
#include "app/DesktopFolders.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace app {

namespace fs = std::filesystem;

namespace {

fs::path home() {
    const char* h = std::getenv("HOME");
    return h && *h ? fs::path(h) : fs::current_path();
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs: a quoted path, $HOME the only variable allowed.
fs::path fromUserDirs(const std::string& variable) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path file = (config && *config && fs::path(config).is_absolute() ? fs::path(config) : home() / ".config") /
                          "user-dirs.dirs";
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(variable + "=")) continue;
        std::string value = line.substr(variable.size() + 1);
        // The length test stops a lone quote from passing as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        // "$HOME/Pictures" is cut at 6, past the slash: joining "/Pictures" would replace the home
        // path instead of extending it.
        if (value.starts_with("$HOME")) return home() / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
        return fs::path(value).is_absolute() ? fs::path(value) : fs::path();
    }
    return {};
}

} // namespace

fs::path userFolder(const char* name, const char* fallback) {
    const std::string variable = std::string("XDG_") + name + "_DIR";
    if (const char* v = std::getenv(variable.c_str()); v && *v && fs::path(v).is_absolute()) return v;
    if (fs::path p = fromUserDirs(variable); !p.empty()) return p;
    return home() / fallback;
}

fs::path timestampedFile(const fs::path& folder, const char* extension) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::error_code ec;
    // The stamp counts whole seconds, so a second file within the same second gets -2.
    for (int n = 1;; ++n) {
        fs::path p = folder / (std::string("volantis-") + stamp + (n > 1 ? "-" + std::to_string(n) : "") + "." + extension);
        if (!fs::exists(p, ec)) return p;
    }
}

} // namespace app
