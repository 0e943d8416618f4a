#pragma once

#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scripted input for repeatable runs: a text file of per-frame events (fingers, keys and gamepad for the
// mapping, acceleration, Escape, HUD buttons). The format is in data/README.md, "Input replay files".
class InputReplay {
public:
    struct Event {
        enum class Kind {
            Press,
            Move,
            Release,
            Cancel,
            Key,
            PadButton,
            PadAxis,
            Accel,
            Escape,
            Button,
            MouseButton,
            MouseMove,
            Wheel,
            Resize
        };
        std::int64_t frame = 0;
        Kind kind = Kind::Press;
        int finger = 0;
        Vector2 position;      // Press, Move
        bool fraction = false; // position is a fraction of the screen
        bool down = false;     // Key, PadButton, Button
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        SDL_GameControllerButton padButton = SDL_CONTROLLER_BUTTON_INVALID;
        SDL_GameControllerAxis padAxis = SDL_CONTROLLER_AXIS_INVALID;
        Vector3 value;           // Accel; PadAxis in x
        int mouseButton = 0;     // MouseButton; Wheel notches
        bool atPosition = false; // MouseButton: a click at `position` (see data/README.md)
        std::string button;
    };

    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

    // Reads a replay file (a regular file of at most MaxFileBytes, a leading UTF-8 byte-order mark skipped);
    // nullopt with `error` ("FILE:LINE: what") when it cannot be read or a line is bad.
    static std::optional<InputReplay> load(const std::filesystem::path& file, std::string& error);
    // The same from text; `source` names it in errors.
    static std::optional<InputReplay> parse(std::string_view text, std::string& error,
                                            std::string_view source = "replay");

    // Called before each frame's Input::beforeUpdate (and before InputMapping::update) with the frame's
    // index, counting from 0: applies every event up to that frame not applied yet. Key and gamepad events
    // need a mapping and are skipped without one. Screen fractions use the current Screen size. A resize
    // goes to `resize` (a window resizes itself), or without one sets the Screen size.
    void apply(std::int64_t frame, Input& input, InputMapping* mapping,
               const std::function<void(int, int)>& resize = {});

    const std::vector<Event>& events() const { return events_; }
    // True once every event was applied.
    bool finished() const { return next_ >= events_.size(); }
    std::int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

} // namespace engine
