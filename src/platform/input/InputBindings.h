#pragma once

#include <SDL.h>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a player can do with the desktop controls. Each has its keys, gamepad buttons and mouse buttons.
enum class Action {
    Up,
    Down,
    Left,
    Right,
    Fire, // the selected weapon
    Gun,
    Rockets,
    Missiles,
    Nuke,
    NextWeapon,
    PreviousWeapon,
    Boost,
    ThrottleFull,
    ThrottleIdle,
    Camera,
    LookBack,
    Pause,
    Controls,
    Count
};
constexpr int ActionCount = static_cast<int>(Action::Count);

// The name in controls files ("up", "nextWeapon") and the label players read ("Steer up", "Next weapon").
std::string_view actionName(Action action);
std::string_view actionLabel(Action action);
std::optional<Action> actionNamed(std::string_view name);

// Mouse buttons are SDL's (SDL_BUTTON_LEFT ..); the wheel counts as two more buttons that are pressed for
// one frame per notch.
constexpr int MouseWheelUp = 100;
constexpr int MouseWheelDown = 101;

// One input of a binding, as a player names it: a key ("W", "Left Shift"), a gamepad button or an axis held
// past half way ("a", "righttrigger"), or a mouse button ("left", "wheelup").
struct InputSource {
    enum class Kind { Key, PadButton, PadAxis, Mouse };
    Kind kind = Kind::Key;
    int code = 0; // SDL_Scancode, SDL_GameControllerButton, SDL_GameControllerAxis or a mouse button

    bool operator==(const InputSource&) const = default;
    static InputSource key(SDL_Scancode k) { return {Kind::Key, static_cast<int>(k)}; }
    static InputSource pad(SDL_GameControllerButton b) { return {Kind::PadButton, static_cast<int>(b)}; }
    static InputSource padAxis(SDL_GameControllerAxis a) { return {Kind::PadAxis, static_cast<int>(a)}; }
    static InputSource mouse(int button) { return {Kind::Mouse, button}; }
};

// The name written in files ("Left Shift", "dpup", "wheelup").
std::string sourceName(const InputSource& source);
// A short form for the help and the controls page ("Left Shift", "Pad A", "Mouse left").
std::string sourceLabel(const InputSource& source);
std::optional<InputSource> keyNamed(std::string_view name);
std::optional<InputSource> padNamed(std::string_view name); // a button or an axis
std::optional<InputSource> mouseNamed(std::string_view name);

// Every action's sources, in the order they were given.
class InputBindings {
public:
    const std::vector<InputSource>& of(Action action) const { return sources_[index(action)]; }
    // Sources are kept keys first, then mouse buttons, then the gamepad, each in the order given.
    void set(Action action, std::vector<InputSource> sources);
    // Binds `source` to `action` in place of the action's sources of the same device (a key replaces its
    // keys, a gamepad button its gamepad inputs, a mouse button its mouse buttons) and takes it away from
    // every other action, so that one press does one thing.
    void rebind(Action action, const InputSource& source);
    // The action a source is bound to, if any (the first).
    std::optional<Action> actionOf(const InputSource& source) const;

    // "W / Up / Pad dpup" for the help and the controls page; "-" when nothing is bound.
    std::string describe(Action action) const;
    // The same with the sources of one device only (a gamepad's buttons and axes together). An action with
    // none on the mouse is named by its keys (the hand beside the mouse); one with none on the device, by all
    // of its sources.
    std::string describe(Action action, InputSource::Kind device) const;

    // Files: {"up": {"keys": ["W"], "pad": ["dpup"], "mouse": ["left"]}, ...}. read() replaces the actions
    // it names and throws std::runtime_error ("bindings.up.keys: unknown key \"Q7\"") on an unknown action,
    // entry or name; toJson() writes every action.
    void read(const nlohmann::json& j, const std::string& path);
    nlohmann::json toJson() const;

    bool operator==(const InputBindings&) const = default;

private:
    static std::size_t index(Action a) { return static_cast<std::size_t>(a); }
    std::array<std::vector<InputSource>, ActionCount> sources_;
};

} // namespace engine
