#include "platform/prefs/WebProfileFolder.h"

#include <emscripten.h>

#include <sys/stat.h>

namespace {

// One copy at a time; a change made while one runs is copied by the next.
// clang-format off
EM_JS(void, syncFolderToDatabase, (), {
    if (Module.volantisSyncing) {
        Module.volantisSyncAgain = true;
        return;
    }
    Module.volantisSyncing = true;
    FS.syncfs(
        false, function(error) {
            Module.volantisSyncing = false;
            if (error) console.warn('Volantis: the profile could not be saved in the browser', error);
            if (Module.volantisSyncAgain) {
                Module.volantisSyncAgain = false;
                _volantisSyncAgain();
            }
        });
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void volantisSyncAgain() { syncFolderToDatabase(); }

namespace engine {

std::string WebProfileFolder::state() const {
    std::string out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        out += it->path().string() + ':' + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtime) +
               ':' + std::to_string(st.st_mtim.tv_nsec) + '\n';
    }
    return out;
}

void WebProfileFolder::syncIfChanged() {
    const std::string now = state();
    if (first_) { // what the page filled the folder with is already in the database
        first_ = false;
        synced_ = now;
        return;
    }
    if (now == synced_) return;
    synced_ = now;
    syncFolderToDatabase();
}

} // namespace engine
