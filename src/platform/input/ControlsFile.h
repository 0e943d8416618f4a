#pragma once

#include "platform/input/InputMapping.h"

#include <filesystem>
#include <string>

namespace engine {

// The player's own controls: the bindings and the mouse mode, saved over the shipped defaults in
// $XDG_CONFIG_HOME/volantis/controls.json (~/.config/volantis/controls.json without it):
//   { "mouse": "flight", "bindings": { "up": { "keys": ["W"] }, ... } }
// A missing, unreadable or broken file (bad JSON, an unknown action, key or entry) leaves the defaults in
// place with one log line, and is kept as it is: the first save after that moves it aside to
// controls.json.bad rather than writing over it.
class ControlsFile {
public:
    explicit ControlsFile(std::filesystem::path path) : path_(std::move(path)) {}
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return path_; }

    // Applies the saved controls to `mapping`; false (and one log line) when it kept the defaults.
    bool load(InputMapping& mapping);
    // Writes the mapping's bindings and mouse mode; false with `error` set when that fails.
    bool save(const InputMapping& mapping, std::string& error);

private:
    std::filesystem::path path_;
    bool keepBadFile_ = false;
};

} // namespace engine
