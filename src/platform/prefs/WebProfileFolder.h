#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The browser keeps the player's files in a folder the page mounts over IndexedDB (web/index.html mounts
// it and fills it from the database before the game starts). A write lands in memory first; this copies the
// folder to the database once a write transaction has changed one of its files, and the page does so too
// when it is hidden (a phone may close a hidden page without a word).
class WebProfileFolder {
public:
    explicit WebProfileFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // After each frame: starts a copy to the database when a file under the folder changed since the last.
    void syncIfChanged();

private:
    std::string state() const; // the files' names, sizes and change times
    std::filesystem::path folder_;
    std::string synced_;
    bool first_ = true;
};

} // namespace engine
