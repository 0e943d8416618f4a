#pragma once

#include "platform/input/InputMapping.h"
#include "platform/input/InputReplay.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// What drives engine::Input between frames, windowed or headless: a replay file (--input) and the desktop
// mapping of keys and gamepads onto the game's touch areas. Real devices (SDL events) reach the mapping and
// Input from the window.
class InputFeed {
public:
    // The mapping from data/input/desktop.json under `dataRoot` (the built-in one when it cannot be read).
    explicit InputFeed(const std::filesystem::path& dataRoot);

    static constexpr std::size_t MaxReplayBytes = 16 * 1024 * 1024;

    // Loads a replay (a regular file of at most MaxReplayBytes, a leading UTF-8 byte-order mark skipped);
    // false with one line in `error` naming the file and line.
    bool loadReplay(const std::filesystem::path& file, std::string& error);

    // Before each engine frame: the replay's events for this frame, then the mapping's virtual fingers.
    void beforeFrame(engine::Engine& engine, float realDt);

    engine::InputMapping& mapping() { return mapping_; }

private:
    engine::InputMapping mapping_;
    std::optional<engine::InputReplay> replay_;
    std::int64_t frame_ = 0;
};

} // namespace app
