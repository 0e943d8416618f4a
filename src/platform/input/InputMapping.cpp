#include "platform/input/InputMapping.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

// The same controls as data/input/desktop.json, for when the file is missing or broken.
constexpr const char* BuiltInJson = R"json({
  "stick": {
    "center": [0.25, 0.45],
    "radius": 120,
    "drag": 1.0,
    "ease": 0.1,
    "up": { "keys": ["W", "Up"] },
    "down": { "keys": ["S", "Down"] },
    "left": { "keys": ["A", "Left"] },
    "right": { "keys": ["D", "Right"] },
    "axes": ["leftx", "lefty"],
    "deadZone": 0.2
  },
  "fire": { "point": [0.75, 0.5], "keys": ["Space", "1", "2", "3", "4"], "pad": ["righttrigger", "a", "x", "y", "rightshoulder", "b"] },
  "throttle": {
    "y": 25,
    "controls": [
      { "keys": ["Left Shift", "Right Shift"], "pad": ["dpup"], "step": 0.25 },
      { "keys": ["Left Ctrl", "Right Ctrl"], "pad": ["dpdown"], "step": -0.25 },
      { "keys": ["Tab"], "pad": ["lefttrigger"], "value": 1.0 }
    ]
  },
  "buttons": [
    { "name": "BoostButton", "keys": ["B"], "pad": ["leftshoulder"] },
    { "name": "GunButton", "keys": ["1", "Space"], "pad": ["x", "righttrigger", "a"] },
    { "name": "RocketButton", "keys": ["2"], "pad": ["y"] },
    { "name": "MissileButton", "keys": ["3"], "pad": ["rightshoulder"] },
    { "name": "NukeButton", "keys": ["4"], "pad": ["b"] },
    { "name": "PauseButton", "keys": ["P"], "pad": ["start"] }
  ],
  "tilt": { "steerKeys": true, "axes": ["rightx", "righty"], "range": [0.4, 0.8] },
  "help": [
    "Mouse or touch: drag on the left half to steer, hold the right half to fire",
    "W A S D / arrow keys / left stick: steer",
    "Space / right trigger / A: fire the gun",
    "Shift / d-pad up: more throttle    Ctrl / d-pad down: less throttle",
    "Tab / left trigger: full throttle",
    "B / left shoulder: boost",
    "Hold 1 2 3 4 / X Y RB (B): fire the gun, rockets, missiles, nuke",
    "Right stick: tilt (with tilt steering on; the steering keys tilt too)",
    "P / Start: pause    Esc: menu",
    "F1: this help    F11: fullscreen"
  ]
}
)json";

using nlohmann::json;

struct MappingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw MappingError(path + ": " + what);
}

void allowOnly(const json& j, const std::string& path, std::initializer_list<const char*> names) {
    if (!j.is_object()) fail(path, "expected an object");
    for (const auto& [key, value] : j.items())
        if (std::none_of(names.begin(), names.end(), [&](const char* n) { return key == n; }))
            fail(path, "unknown entry \"" + key + "\"");
}

float number(const json& j, const std::string& path) {
    if (!j.is_number()) fail(path, "expected a number, got " + j.dump());
    return j.get<float>();
}

Vector2 pair(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        fail(path, "expected two numbers, got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>()};
}

std::vector<std::string> strings(const json& j, const std::string& path) {
    if (!j.is_array()) fail(path, "expected a list of strings, got " + j.dump());
    std::vector<std::string> out;
    for (const json& e : j) {
        if (!e.is_string()) fail(path, "expected a list of strings, got " + j.dump());
        out.push_back(e.get<std::string>());
    }
    return out;
}

SDL_GameControllerAxis axisNamed(const std::string& name, const std::string& path) {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) fail(path, "unknown gamepad axis \"" + name + "\"");
    return axis;
}

std::array<SDL_GameControllerAxis, 2> axisPairNamed(const json& j, const std::string& path) {
    const auto names = strings(j, path);
    if (names.size() != 2) fail(path, "expected two axis names");
    return {axisNamed(names[0], path), axisNamed(names[1], path)};
}

// Reads "keys" and "pad" of `j` into `control` (replacing it when either is given).
void readControl(const json& j, const std::string& path, InputControl& control) {
    if (!j.contains("keys") && !j.contains("pad")) return;
    control = {};
    if (j.contains("keys"))
        for (const std::string& name : strings(j["keys"], path + ".keys")) {
            const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
            if (key == SDL_SCANCODE_UNKNOWN) fail(path + ".keys", "unknown key \"" + name + "\"");
            control.keys.push_back(key);
        }
    if (j.contains("pad"))
        for (const std::string& name : strings(j["pad"], path + ".pad")) {
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
            if (button != SDL_CONTROLLER_BUTTON_INVALID) {
                control.buttons.push_back(button);
                continue;
            }
            const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
            if (axis == SDL_CONTROLLER_AXIS_INVALID)
                fail(path + ".pad", "unknown gamepad button or axis \"" + name + "\"");
            control.axes.push_back(axis);
        }
}

void readStick(const json& j, InputMappingConfig& c) {
    allowOnly(j, "stick",
              {"center", "radius", "drag", "ease", "up", "down", "left", "right", "axes", "deadZone"});
    if (j.contains("center")) c.stickCenter = pair(j["center"], "stick.center");
    if (j.contains("radius")) c.stickRadius = number(j["radius"], "stick.radius");
    if (j.contains("drag")) c.stickDrag = number(j["drag"], "stick.drag");
    if (j.contains("ease")) c.stickEase = number(j["ease"], "stick.ease");
    const std::pair<const char*, InputControl*> directions[] = {
        {"up", &c.up}, {"down", &c.down}, {"left", &c.left}, {"right", &c.right}};
    for (auto [name, control] : directions)
        if (j.contains(name)) {
            const std::string path = std::string("stick.") + name;
            allowOnly(j[name], path, {"keys", "pad"});
            readControl(j[name], path, *control);
        }
    if (j.contains("axes")) c.stickAxes = axisPairNamed(j["axes"], "stick.axes");
    if (j.contains("deadZone")) c.deadZone = number(j["deadZone"], "stick.deadZone");
    if (c.stickRadius <= 0.0f) fail("stick.radius", "must be above 0");
    if (c.deadZone < 0.0f || c.deadZone >= 1.0f) fail("stick.deadZone", "must be in [0, 1)");
}

void readThrottle(const json& j, InputMappingConfig& c) {
    allowOnly(j, "throttle", {"y", "controls"});
    if (j.contains("y")) c.throttleY = number(j["y"], "throttle.y");
    if (!j.contains("controls")) return;
    if (!j["controls"].is_array()) fail("throttle.controls", "expected a list");
    c.throttle.clear();
    for (std::size_t i = 0; i < j["controls"].size(); ++i) {
        const json& e = j["controls"][i];
        const std::string path = "throttle.controls[" + std::to_string(i) + "]";
        allowOnly(e, path, {"keys", "pad", "step", "value"});
        InputMappingConfig::Throttle t;
        readControl(e, path, t.control);
        if (e.contains("step") == e.contains("value")) fail(path, "give either \"step\" or \"value\"");
        t.relative = e.contains("step");
        t.value = t.relative ? number(e["step"], path + ".step") : number(e["value"], path + ".value");
        c.throttle.push_back(std::move(t));
    }
}

void readButtons(const json& j, InputMappingConfig& c) {
    if (!j.is_array()) fail("buttons", "expected a list");
    c.buttons.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string path = "buttons[" + std::to_string(i) + "]";
        allowOnly(j[i], path, {"name", "keys", "pad"});
        if (!j[i].contains("name") || !j[i]["name"].is_string() || j[i]["name"].get<std::string>().empty())
            fail(path, "needs a \"name\"");
        InputMappingConfig::Button b;
        b.name = j[i]["name"].get<std::string>();
        readControl(j[i], path, b.control);
        c.buttons.push_back(std::move(b));
    }
}

void readTilt(const json& j, InputMappingConfig& c) {
    allowOnly(j, "tilt", {"steerKeys", "axes", "range"});
    if (j.contains("steerKeys")) {
        if (!j["steerKeys"].is_boolean()) fail("tilt.steerKeys", "expected true or false");
        c.tiltFromSteerKeys = j["steerKeys"].get<bool>();
    }
    if (j.contains("axes")) c.tiltAxes = axisPairNamed(j["axes"], "tilt.axes");
    if (j.contains("range")) c.tiltRange = pair(j["range"], "tilt.range");
}

void parseInto(std::string_view text, InputMappingConfig& c) {
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw MappingError(std::string("not valid JSON (") + e.what() + ")");
    }
    allowOnly(j, "the file", {"_comment", "stick", "fire", "throttle", "buttons", "tilt", "help"});
    if (j.contains("stick")) readStick(j["stick"], c);
    if (j.contains("fire")) {
        allowOnly(j["fire"], "fire", {"point", "keys", "pad"});
        if (j["fire"].contains("point")) c.firePoint = pair(j["fire"]["point"], "fire.point");
        readControl(j["fire"], "fire", c.fire);
    }
    if (j.contains("throttle")) readThrottle(j["throttle"], c);
    if (j.contains("buttons")) readButtons(j["buttons"], c);
    if (j.contains("tilt")) readTilt(j["tilt"], c);
    if (j.contains("help")) c.help = strings(j["help"], "help");
}

bool anyHeld(const std::vector<bool>& v, std::size_t i) { return i < v.size() && v[i]; }

} // namespace

const InputMappingConfig& InputMapping::builtIn() {
    static const InputMappingConfig config = [] {
        InputMappingConfig c;
        parseInto(BuiltInJson, c);
        return c;
    }();
    return config;
}

std::optional<InputMappingConfig> InputMapping::parse(std::string_view text, std::string& error) {
    InputMappingConfig c = builtIn();
    try {
        parseInto(text, c);
    } catch (const MappingError& e) {
        error = e.what();
        return std::nullopt;
    }
    return c;
}

InputMapping InputMapping::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::line("Input mapping " + file.string() + ": cannot read the file; using the built-in controls");
        return InputMapping();
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto config = parse(text.str(), error);
    if (!config) {
        Log::line("Input mapping " + file.string() + ": " + error + "; using the built-in controls");
        return InputMapping();
    }
    return InputMapping(std::move(*config));
}

InputMapping::InputMapping() : InputMapping(builtIn()) {}

InputMapping::InputMapping(InputMappingConfig config) : config_(std::move(config)) {
    buttonHeld_.assign(config_.buttons.size(), false);
    throttleHeld_.assign(config_.throttle.size(), false);
}

// ---- Device state ----

void InputMapping::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!e.key.repeat) setKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        setButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                  e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        setAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), std::max(-1.0f, e.caxis.value / 32767.0f));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.emplace_back(c);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllers_.erase(std::remove_if(controllers_.begin(), controllers_.end(),
                                          [&](const auto& c) {
                                              SDL_Joystick* j = SDL_GameControllerGetJoystick(c.get());
                                              return j && SDL_JoystickInstanceID(j) == e.cdevice.which;
                                          }),
                           controllers_.end());
        buttons_.fill(false);
        axes_.fill(0.0f);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
        break;
    default: break;
    }
}

void InputMapping::setKey(SDL_Scancode key, bool down) {
    if (key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES) keys_[key] = down;
}

bool InputMapping::setKey(std::string_view name, bool down) {
    const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return false;
    setKey(key, down);
    return true;
}

void InputMapping::setButton(SDL_GameControllerButton button, bool down) {
    if (button > SDL_CONTROLLER_BUTTON_INVALID && button < SDL_CONTROLLER_BUTTON_MAX) buttons_[button] = down;
}

void InputMapping::setAxis(SDL_GameControllerAxis axis, float value) {
    if (axis > SDL_CONTROLLER_AXIS_INVALID && axis < SDL_CONTROLLER_AXIS_MAX)
        axes_[axis] = std::clamp(value, -1.0f, 1.0f);
}

void InputMapping::releaseAll() {
    keys_.fill(false);
    buttons_.fill(false);
    axes_.fill(0.0f);
}

bool InputMapping::held(const InputControl& c) const {
    return std::any_of(c.keys.begin(), c.keys.end(), [&](SDL_Scancode k) { return keys_[k]; }) ||
           std::any_of(c.buttons.begin(), c.buttons.end(),
                       [&](SDL_GameControllerButton b) { return buttons_[b]; }) ||
           std::any_of(c.axes.begin(), c.axes.end(),
                       [&](SDL_GameControllerAxis a) { return axes_[a] > 0.5f; });
}

// A stick's position with a radial dead zone, rescaled so that deflection starts at 0 past it; y up.
Vector2 InputMapping::axisPair(const std::array<SDL_GameControllerAxis, 2>& axes) const {
    const Vector2 raw{axes_[axes[0]], -axes_[axes[1]]};
    const float length = raw.length();
    if (length <= config_.deadZone) return {};
    const float scaled = std::min(1.0f, (length - config_.deadZone) / (1.0f - config_.deadZone));
    return raw * (scaled / length);
}

// ---- Per frame ----

void InputMapping::update(Input& input, float dt, int screenWidth, int screenHeight) {
    const Vector2 screen{static_cast<float>(std::max(1, screenWidth)),
                         static_cast<float>(std::max(1, screenHeight))};
    updateButtons(input);
    updateFire(input, screen);
    const bool tapping = updateThrottle(input, screenWidth);
    auto axis = [&](const InputControl& c) { return held(c) ? 1.0f : 0.0f; };
    Vector2 keys{axis(config_.right) - axis(config_.left), axis(config_.up) - axis(config_.down)};
    keys = Vector2::clampLength(keys, 1.0f);
    const Vector2 target = Vector2::clampLength(keys + axisPair(config_.stickAxes), 1.0f);
    updateStick(input, dt, screen, target, tapping);
    updateTilt(input, dt, keys);
}

void InputMapping::updateButtons(Input& input) {
    for (std::size_t i = 0; i < config_.buttons.size(); ++i) {
        const bool now = held(config_.buttons[i].control);
        if (now != buttonHeld_[i]) input.buttonEvent(config_.buttons[i].name, now);
        buttonHeld_[i] = now;
    }
}

void InputMapping::updateFire(Input& input, Vector2 screen) {
    const Vector2 at = Vector2::scale(config_.firePoint, screen);
    const bool now = held(config_.fire);
    if (now && !fireDown_) input.press(FireFinger, at);
    if (now && fireDown_) input.move(FireFinger, at); // follows a resize
    if (!now && fireDown_) input.release(FireFinger);
    fireDown_ = now;
}

// Returns whether the throttle finger is down (or lifting) this frame, which keeps the stick finger up.
bool InputMapping::updateThrottle(Input& input, int screenWidth) {
    if (throttleTap_) {
        input.release(ThrottleFinger);
        throttleTap_ = false;
        return true;
    }
    bool tap = false;
    for (std::size_t i = 0; i < config_.throttle.size(); ++i) {
        const bool now = held(config_.throttle[i].control);
        if (now && !anyHeld(throttleHeld_, i)) {
            const auto& t = config_.throttle[i];
            throttle_ = std::clamp(t.relative ? throttle_ + t.value : t.value, 0.0f, 1.0f);
            tap = true;
        }
        throttleHeld_[i] = now;
    }
    if (!tap) return false;
    if (stickDown_) {
        input.release(stickId_);
        stickDown_ = false;
    }
    // The strip spans the left half, W / 2 pixels with integer division, from x = 0.
    const float half = static_cast<float>(std::max(1, screenWidth) / 2);
    input.press(ThrottleFinger, {throttle_ * half, config_.throttleY});
    throttleTap_ = true;
    return true;
}

void InputMapping::updateStick(Input& input, float dt, Vector2 screen, Vector2 target, bool lifted) {
    if (target.sqrLength() == 0.0f || lifted) {
        if (stickDown_) input.release(stickId_);
        stickDown_ = false;
        if (target.sqrLength() == 0.0f) steer_ = {};
        return;
    }
    const float k =
        config_.stickEase > 0.0f ? 1.0f - std::exp(-std::max(0.0f, dt) / config_.stickEase) : 1.0f;
    steer_ += (target - steer_) * k;

    const Vector2 centre = Vector2::scale(config_.stickCenter, screen);
    if (!stickDown_) {
        input.press(stickId_, centre);
        trail_ = centre;
        stickDown_ = true;
        return;
    }
    // Keep clear of the stick area's edges, the throttle strip (bottom 50 px) and the switch area (top
    // 100 px), so that the finger never touches another area.
    const float margin = config_.stickDrag + 2.0f;
    const float half = static_cast<float>(static_cast<int>(screen.x) / 2);
    const float room = std::min({centre.x, half - centre.x, centre.y - 50.0f, screen.y - 100.0f - centre.y});
    const float radius = std::max(1.0f, std::min(config_.stickRadius, room - margin));

    // The game's drag direction is the finger minus a trail point that closes half the gap every frame, so
    // placing the finger at trail + d gives exactly d this frame.
    const Vector2 at = trail_ + steer_ * config_.stickDrag;
    input.move(stickId_, at);
    trail_ = (trail_ + at) * 0.5f;
    if ((at - centre).length() > radius) {
        // Out of room: this finger lifts where it is (its last drag still counts) and another lands across
        // the centre, so the next frames carry on in the same direction.
        input.release(stickId_);
        stickId_ = stickId_ == StickFinger ? StickFinger + 1 : StickFinger;
        const Vector2 across = centre - (at - centre);
        input.press(stickId_, across);
        trail_ = across;
    }
}

void InputMapping::updateTilt(Input& input, float dt, Vector2 keys) {
    const Vector2 target = Vector2::clampLength(
        (config_.tiltFromSteerKeys ? keys : Vector2{}) + axisPair(config_.tiltAxes), 1.0f);
    const float k =
        config_.stickEase > 0.0f ? 1.0f - std::exp(-std::max(0.0f, dt) / config_.stickEase) : 1.0f;
    tilt_ = target.sqrLength() == 0.0f ? Vector2{} : tilt_ + (target - tilt_) * k;
    const bool active = tilt_.sqrLength() > 0.0f;
    // Only while in use (and once on letting go), so that a replay's acceleration is not overwritten.
    if (active || tiltActive_)
        input.setAcceleration({tilt_.x * config_.tiltRange.x, -0.3f + tilt_.y * config_.tiltRange.y, 0.0f});
    tiltActive_ = active;
}

} // namespace engine
