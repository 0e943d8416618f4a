/*
 * Keeps, for each player action, the keys, mouse buttons and gamepad inputs that trigger it, and
 * converts between those sources, their names in files and the labels players read. toJson()
 * writes the names that read() looks up again, through SDL's own name tables and the mouse table
 * here. Both ways of changing a list, set() and rebind(), end with the same sort by device, and
 * describe() lists the sources in that order.
 */
#include "platform/input/InputBindings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

struct ActionInfo {
    const char* name;
    const char* label;
};

// The position in this table is the enum value: actionName() indexes it with the action and
// actionNamed() casts the position back, so "fire" at index 4 must stay Action::Fire. A new action
// needs its row at the same place as its enum entry; a row left out would still compile and leave
// null pointers at the end.
constexpr std::array<ActionInfo, ActionCount> Actions{{
    {"up", "Steer up"},
    {"down", "Steer down"},
    {"left", "Steer left"},
    {"right", "Steer right"},
    {"fire", "Fire the selected weapon"},
    {"gun", "Fire the gun"},
    {"rockets", "Fire rockets"},
    {"missiles", "Fire missiles"},
    {"nuke", "Fire the nuke"},
    {"nextWeapon", "Next weapon"},
    {"previousWeapon", "Previous weapon"},
    {"boost", "Boost"},
    {"throttleFull", "Full throttle (hold speed)"},
    {"throttleIdle", "Idle throttle"},
    {"camera", "Next camera"},
    {"lookBack", "Look back (hold)"},
    {"pause", "Pause"},
    {"controls", "Controls page"},
}};

struct MouseName {
    int button;
    const char* name;
};
constexpr MouseName MouseNames[] = {
    {SDL_BUTTON_LEFT, "left"},     {SDL_BUTTON_RIGHT, "right"}, {SDL_BUTTON_MIDDLE, "middle"},
    {SDL_BUTTON_X1, "x1"},         {SDL_BUTTON_X2, "x2"},       {MouseWheelUp, "wheelup"},
    {MouseWheelDown, "wheeldown"},
};

bool sameDevice(const InputSource& a, const InputSource& b) {
    auto device = [](InputSource::Kind k) {
        // An axis counts as a button, so that binding a trigger replaces the gamepad's buttons
        // too, and the other way round.
        return k == InputSource::Kind::PadAxis ? InputSource::Kind::PadButton : k;
    };
    return device(a.kind) == device(b.kind);
}

int deviceRank(const InputSource& s) {
    switch (s.kind) {
    case InputSource::Kind::Key: return 0;
    case InputSource::Kind::Mouse: return 1;
    default: return 2;
    }
}

void sortByDevice(std::vector<InputSource>& list) {
    // Stable, so that sources of one device keep the order they came in: pad "a", key "W", key
    // "Up" becomes W, Up, a.
    std::stable_sort(list.begin(), list.end(), [](const InputSource& a, const InputSource& b) {
        return deviceRank(a) < deviceRank(b);
    });
}

} // namespace

// Replaces the whole list and leaves the other actions alone, so one source can end up under two
// actions here; rebind() is what takes it away from the others.
void InputBindings::set(Action action, std::vector<InputSource> sources) {
    sortByDevice(sources);
    sources_[index(action)] = std::move(sources);
}

std::string_view actionName(Action a) { return Actions[static_cast<std::size_t>(a)].name; }
std::string_view actionLabel(Action a) { return Actions[static_cast<std::size_t>(a)].label; }

std::optional<Action> actionNamed(std::string_view name) {
    for (int i = 0; i < ActionCount; ++i)
        if (Actions[static_cast<std::size_t>(i)].name == name) return static_cast<Action>(i);
    return std::nullopt;
}

std::string sourceName(const InputSource& s) {
    switch (s.kind) {
    case InputSource::Kind::Key: return SDL_GetScancodeName(static_cast<SDL_Scancode>(s.code));
    case InputSource::Kind::PadButton: {
        // SDL returns null for a button it has no name for, and a std::string must not be built
        // from null.
        const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(s.code));
        return n ? n : "?";
    }
    case InputSource::Kind::PadAxis: {
        const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(s.code));
        return n ? n : "?";
    }
    case InputSource::Kind::Mouse:
        for (const MouseName& m : MouseNames)
            if (m.button == s.code) return m.name;
        return "?";
    }
    return "?";
}

std::string sourceLabel(const InputSource& s) {
    switch (s.kind) {
    case InputSource::Kind::Key: return sourceName(s);
    case InputSource::Kind::PadButton:
    case InputSource::Kind::PadAxis: {
        static constexpr std::pair<const char*, const char*> Short[] = {
            {"a", "A"},
            {"b", "B"},
            {"x", "X"},
            {"y", "Y"},
            {"back", "Back"},
            {"guide", "Guide"},
            {"start", "Start"},
            {"leftstick", "LS"},
            {"rightstick", "RS"},
            {"leftshoulder", "LB"},
            {"rightshoulder", "RB"},
            {"dpup", "Up"},
            {"dpdown", "Down"},
            {"dpleft", "Left"},
            {"dpright", "Right"},
            {"lefttrigger", "LT"},
            {"righttrigger", "RT"},
        };
        // Matched by SDL's text rather than by number, so buttons and axes share one table. A name
        // not listed keeps its SDL spelling: "leftx" becomes "Pad leftx".
        const std::string n = sourceName(s);
        for (const auto& [name, label] : Short)
            if (n == name) return std::string("Pad ") + label;
        return "Pad " + n;
    }
    case InputSource::Kind::Mouse: {
        const std::string n = sourceName(s);
        if (n == "wheelup") return "Wheel up";
        if (n == "wheeldown") return "Wheel down";
        if (n == "x1") return "Mouse back";
        if (n == "x2") return "Mouse forward";
        return "Mouse " + n;
    }
    }
    return "?";
}

std::optional<InputSource> keyNamed(std::string_view name) {
    // SDL wants a null-terminated string, which a string_view does not promise, hence the copy.
    const SDL_Scancode k = SDL_GetScancodeFromName(std::string(name).c_str());
    if (k == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return InputSource::key(k);
}

std::optional<InputSource> padNamed(std::string_view name) {
    const std::string n(name);
    // Buttons are tried first, then axes: "a" ends here, while "righttrigger" is no button and is
    // found as an axis.
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) return InputSource::pad(b);
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(n.c_str());
    if (a != SDL_CONTROLLER_AXIS_INVALID) return InputSource::padAxis(a);
    return std::nullopt;
}

std::optional<InputSource> mouseNamed(std::string_view name) {
    for (const MouseName& m : MouseNames)
        if (name == m.name) return InputSource::mouse(m.button);
    return std::nullopt;
}

void InputBindings::rebind(Action action, const InputSource& source) {
    // Taken out of every list, this action's too, so the push_back below cannot add it twice.
    // Another action may be left with no source at all.
    for (auto& list : sources_) list.erase(std::remove(list.begin(), list.end(), source), list.end());
    auto& mine = sources_[index(action)];
    // With Space, mouse left, righttrigger and a on Fire, binding pad "b" drops the last two and
    // gives Space, mouse left, b.
    mine.erase(
        std::remove_if(mine.begin(), mine.end(), [&](const InputSource& s) { return sameDevice(s, source); }),
        mine.end());
    mine.push_back(source);
    sortByDevice(mine);
}

std::optional<Action> InputBindings::actionOf(const InputSource& source) const {
    // A file may bind one source to two actions; the one earlier in the enum wins.
    for (int i = 0; i < ActionCount; ++i) {
        const auto& list = sources_[static_cast<std::size_t>(i)];
        if (std::find(list.begin(), list.end(), source) != list.end()) return static_cast<Action>(i);
    }
    return std::nullopt;
}

std::string InputBindings::describe(Action action) const {
    std::string out;
    for (const InputSource& s : of(action)) {
        if (!out.empty()) out += " / ";
        out += sourceLabel(s);
    }
    return out.empty() ? "-" : out;
}

std::string InputBindings::describe(Action action, InputSource::Kind device) const {
    auto same = [device](InputSource::Kind k) {
        const bool pad = k == InputSource::Kind::PadButton || k == InputSource::Kind::PadAxis;
        return pad ? device == InputSource::Kind::PadButton || device == InputSource::Kind::PadAxis
                   : k == device;
    };
    std::string out;
    for (const InputSource& s : of(action))
        if (same(s.kind)) {
            if (!out.empty()) out += " / ";
            out += sourceLabel(s);
        }
    // The call for keys cannot come back to this line, so the recursion is one deep. An action
    // with only the key "1" gives "1" for the mouse; one with only the pad's start button gives
    // "Pad Start" through the last line.
    if (out.empty() && device == InputSource::Kind::Mouse) return describe(action, InputSource::Kind::Key);
    return out.empty() ? describe(action) : out;
}

namespace {

[[noreturn]] void bad(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

std::vector<std::string> names(const nlohmann::json& j, const std::string& path) {
    if (!j.is_array()) bad(path, "expected a list of names, got " + j.dump());
    std::vector<std::string> out;
    for (const auto& e : j) {
        if (!e.is_string()) bad(path, "expected a list of names, got " + j.dump());
        out.push_back(e.get<std::string>());
    }
    return out;
}

} // namespace

// Each action named is replaced as a whole: {"fire": {"keys": ["F"]}} also drops Fire's pad and
// mouse sources. Actions are set one by one, so after a throw the earlier ones are already
// changed; a caller that wants all or nothing reads into a copy.
void InputBindings::read(const nlohmann::json& j, const std::string& path) {
    if (!j.is_object()) bad(path, "expected an object");
    for (const auto& [name, entry] : j.items()) {
        const std::string at = path + "." + name;
        const auto action = actionNamed(name);
        if (!action) bad(path, "unknown action \"" + name + "\"");
        if (!entry.is_object()) bad(at, "expected an object");
        std::vector<InputSource> sources;
        for (const auto& [device, list] : entry.items()) {
            // The three lookups have the same signature, so one pointer serves for all devices;
            // null marks a device name that is not known.
            auto lookup = device == "keys"    ? &keyNamed
                          : device == "pad"   ? &padNamed
                          : device == "mouse" ? &mouseNamed
                                              : nullptr;
            if (!lookup) bad(at, "unknown entry \"" + device + "\"");
            const char* what = device == "keys"  ? "key"
                               : device == "pad" ? "gamepad button or axis"
                                                 : "mouse button";
            for (const std::string& n : names(list, at + "." + device)) {
                const auto source = lookup(n);
                if (!source) bad(at + "." + device, std::string("unknown ") + what + " \"" + n + "\"");
                sources.push_back(*source);
            }
        }
        set(*action, std::move(sources));
    }
}

nlohmann::json InputBindings::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (int i = 0; i < ActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        // An action with nothing bound is written as an empty object, which read() turns back into
        // no sources.
        nlohmann::json entry = nlohmann::json::object();
        for (const InputSource& s : of(action)) {
            // Buttons and axes share "pad" because padNamed() tells them apart by name. The first
            // push_back turns the new null entry into an array.
            const char* device = s.kind == InputSource::Kind::Key     ? "keys"
                                 : s.kind == InputSource::Kind::Mouse ? "mouse"
                                                                      : "pad";
            entry[device].push_back(sourceName(s));
        }
        out[std::string(actionName(action))] = entry;
    }
    return out;
}

} // namespace engine
