/*
 * Flies the game from keyboard, mouse and gamepad by turning them into what Input takes: finger
 * touches, HUD button events and an acceleration. handle() and the setters record which inputs are
 * down and queue each new press; update(), once per frame, takes that queue, works out which
 * actions are held and runs the weapon, button, fire, throttle, stick and tilt steps in that
 * order. Each step remembers what it last reported, so that a press is always followed by its
 * release. The settings come from JSON laid over the built-in controls, and a file with any error
 * is refused as a whole.
 */
#include "platform/input/InputMapping.h"

#include "platform/core/Log.h"
#include "platform/core/OneLine.h"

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
    "center": [0.5, 0.5],
    "radius": 120,
    "keyDeflection": [1, 0.7],
    "keyRise": 2.5,
    "keyFall": 6,
    "keyFullTime": 1,
    "keySustain": [0.3, 0.5],
    "axes": ["leftx", "lefty"],
    "deadZone": 0.15,
    "curve": 1.6
  },
  "mouse": { "mode": "flight", "range": 300, "return": 0.4 },
  "fire": { "point": [0.5, 0.5] },
  "tilt": { "steerKeys": true, "axes": ["rightx", "righty"], "range": [0.4, 0.8], "ease": 0.1 },
  "bindings": {
    "up": { "keys": ["W", "Up"] },
    "down": { "keys": ["S", "Down"] },
    "left": { "keys": ["A", "Left"] },
    "right": { "keys": ["D", "Right"] },
    "fire": { "keys": ["Space"], "pad": ["righttrigger", "a"], "mouse": ["left"] },
    "gun": { "keys": ["1"] },
    "rockets": { "keys": ["2"] },
    "missiles": { "keys": ["3"] },
    "nuke": { "keys": ["4"] },
    "nextWeapon": { "keys": ["E"], "pad": ["rightshoulder", "dpright"], "mouse": ["wheeldown"] },
    "previousWeapon": { "keys": ["Q"], "pad": ["dpleft"], "mouse": ["wheelup"] },
    "boost": { "keys": ["B", "Left Shift"], "pad": ["leftshoulder"], "mouse": ["right"] },
    "throttleFull": { "keys": ["Tab"], "pad": ["dpup", "lefttrigger"], "mouse": ["x2"] },
    "throttleIdle": { "keys": ["Left Ctrl"], "pad": ["dpdown"], "mouse": ["x1"] },
    "camera": { "keys": ["C"], "pad": ["y"] },
    "lookBack": { "keys": ["V"], "pad": ["rightstick"], "mouse": ["middle"] },
    "pause": { "keys": ["P"], "pad": ["start"] },
    "controls": { "keys": ["F2"], "pad": ["back"] }
  }
}
)json";

using nlohmann::json;

// Carries the finished message, path included, that parse() hands back as its error text.
struct MappingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw MappingError(path + ": " + what);
}

// An unknown key is an error rather than ignored, so a misspelled setting such as "raduis" is
// reported instead of silently keeping its old value. It also rejects anything that is not an
// object, so the readers can call contains() and index by name afterwards.
void allowOnly(const json& j, const std::string& path, std::initializer_list<const char*> names) {
    if (!j.is_object()) fail(path, "expected an object");
    for (const auto& [key, value] : j.items())
        if (std::none_of(names.begin(), names.end(), [&k = key](const char* n) { return k == n; }))
            fail(path, "unknown entry \"" + key + "\"");
}

// Whole numbers pass too and become floats, so 120 and 120.0 mean the same.
float number(const json& j, const std::string& path) {
    if (!j.is_number()) fail(path, "expected a number, got " + j.dump());
    return j.get<float>();
}

Vector2 pair(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        fail(path, "expected two numbers, got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>()};
}

SDL_GameControllerAxis axisNamed(const json& j, const std::string& path) {
    if (!j.is_string()) fail(path, "expected an axis name, got " + j.dump());
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(j.get<std::string>().c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) fail(path, "unknown gamepad axis " + j.dump());
    return axis;
}

// Both names are reported under the same path; the message quotes the one that is wrong.
std::array<SDL_GameControllerAxis, 2> axisPairNamed(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2) fail(path, "expected two axis names, got " + j.dump());
    return {axisNamed(j[0], path), axisNamed(j[1], path)};
}

// Settings that are absent keep the value already in c. The range checks come after all the reads
// and look at c, not at the JSON, so they judge the result of the merge.
void readStick(const json& j, InputMappingConfig& c) {
    allowOnly(j, "stick",
              {"center", "radius", "keyDeflection", "keyRise", "keyFall", "keyFullTime", "keySustain", "axes",
               "deadZone", "curve"});
    if (j.contains("center")) c.stickCenter = pair(j["center"], "stick.center");
    if (j.contains("radius")) c.stickRadius = number(j["radius"], "stick.radius");
    if (j.contains("keyDeflection")) c.keyDeflection = pair(j["keyDeflection"], "stick.keyDeflection");
    if (j.contains("keyRise")) c.keyRise = number(j["keyRise"], "stick.keyRise");
    if (j.contains("keyFall")) c.keyFall = number(j["keyFall"], "stick.keyFall");
    if (j.contains("keyFullTime")) c.keyFullTime = number(j["keyFullTime"], "stick.keyFullTime");
    if (j.contains("keySustain")) c.keySustain = pair(j["keySustain"], "stick.keySustain");
    if (j.contains("axes")) c.stickAxes = axisPairNamed(j["axes"], "stick.axes");
    if (j.contains("deadZone")) c.deadZone = number(j["deadZone"], "stick.deadZone");
    if (j.contains("curve")) c.curve = number(j["curve"], "stick.curve");
    if (c.stickRadius <= 0.0f) fail("stick.radius", "must be above 0");
    // The upper end is excluded: at 1 the dead zone would cover the whole travel of the axis.
    if (c.deadZone < 0.0f || c.deadZone >= 1.0f) fail("stick.deadZone", "must be in [0, 1)");
    if (c.curve <= 0.0f) fail("stick.curve", "must be above 0");
    for (float d : {c.keyDeflection.x, c.keyDeflection.y})
        if (d < 0.0f || d > 1.0f) fail("stick.keyDeflection", "must be in [0, 1]");
    if (c.keyRise <= 0.0f || c.keyFall <= 0.0f) fail("stick.keyRise", "the key rates must be above 0");
    // With 0 there is no first phase: updateStick() compares a hold time of 0 with 0 and goes
    // straight to keySustain.
    if (c.keyFullTime < 0.0f) fail("stick.keyFullTime", "must be 0 or more");
    for (float d : {c.keySustain.x, c.keySustain.y})
        if (d < 0.0f || d > 1.0f) fail("stick.keySustain", "must be in [0, 1]");
}

void readMouse(const json& j, InputMappingConfig& c) {
    allowOnly(j, "mouse", {"mode", "range", "return"});
    if (j.contains("mode")) c.mouseFlight = mouseFlightNamed(j["mode"], "mouse.mode");
    if (j.contains("range")) c.mouseRange = number(j["range"], "mouse.range");
    if (j.contains("return")) c.mouseReturn = number(j["return"], "mouse.return");
    if (c.mouseRange <= 0.0f) fail("mouse.range", "must be above 0");
}

void readTilt(const json& j, InputMappingConfig& c) {
    allowOnly(j, "tilt", {"steerKeys", "axes", "range", "ease"});
    if (j.contains("steerKeys")) {
        if (!j["steerKeys"].is_boolean()) fail("tilt.steerKeys", "expected true or false");
        c.tiltFromSteerKeys = j["steerKeys"].get<bool>();
    }
    if (j.contains("axes")) c.tiltAxes = axisPairNamed(j["axes"], "tilt.axes");
    if (j.contains("range")) c.tiltRange = pair(j["range"], "tilt.range");
    // 0 or less is accepted and means no easing: ease() then returns 1 and the tilt jumps to its
    // target.
    if (j.contains("ease")) c.tiltEase = number(j["ease"], "tilt.ease");
}

// Overwrites c piece by piece, so a throw can leave it half changed. Callers pass a local config
// and drop it on failure.
void parseInto(std::string_view text, InputMappingConfig& c) {
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Also a number too large for a double ("1e999"), which the library reports as out of range.
        throw MappingError(std::string("not valid JSON (") + e.what() + ")");
    }
    // "_comment" is allowed so that a file can explain itself; its value is never read.
    allowOnly(j, "the file", {"_comment", "stick", "mouse", "fire", "tilt", "bindings"});
    if (j.contains("stick")) readStick(j["stick"], c);
    if (j.contains("mouse")) readMouse(j["mouse"], c);
    if (j.contains("fire")) {
        allowOnly(j["fire"], "fire", {"point"});
        if (j["fire"].contains("point")) c.firePoint = pair(j["fire"]["point"], "fire.point");
    }
    if (j.contains("tilt")) readTilt(j["tilt"], c);
    if (j.contains("bindings")) {
        try {
            c.bindings.read(j["bindings"], "bindings");
        } catch (const MappingError&) {
            // Must stand before the std::exception handler, which would catch it as well, since
            // MappingError derives from it.
            throw;
        } catch (const std::exception& e) {
            // The bindings throw a plain runtime_error whose text already starts with the path, so
            // only the type changes here.
            throw MappingError(e.what());
        }
    }
}

// The part of the remaining gap to close in dt, which makes the easing independent of the frame
// rate. With a time constant of 0.1 s, a frame of 0.016 s closes 1 - exp(-0.16), about 0.15 of the
// gap. A negative dt counts as 0 and closes nothing.
float ease(float dt, float timeConstant) {
    return timeConstant > 0.0f ? 1.0f - std::exp(-std::max(0.0f, dt) / timeConstant) : 1.0f;
}

// The HUD buttons other than the weapons, by the action that holds them.
constexpr std::pair<Action, const char*> OtherButtons[] = {{Action::Boost, "BoostButton"},
                                                           {Action::Pause, "PauseButton"}};
// In the same order as InputMapping::WeaponButtons: the index here is also the HUD slot and the
// value of selected_, so a change of order must be made in both.
constexpr Action WeaponActions[] = {Action::Gun, Action::Rockets, Action::Missiles, Action::Nuke};

// The HUD button of slot i: the weapons, then the others.
const char* hudButton(std::size_t i) {
    const auto& weapons = InputMapping::WeaponButtons;
    // With four weapons, slot 4 is BoostButton and slot 5 is PauseButton.
    return i < weapons.size() ? weapons[i] : OtherButtons[i - weapons.size()].second;
}

// 1 while only `plus` is held, -1 while only `minus` is, else 0.
float axis(const InputMapping& m, Action plus, Action minus) {
    return (m.held(plus) ? 1.0f : 0.0f) - (m.held(minus) ? 1.0f : 0.0f);
}

} // namespace

// Compares the JSON value itself with the words, so a number or a list needs no type check: it
// equals neither and is refused with the same message.
bool mouseFlightNamed(const json& mode, const std::string& path) {
    if (mode != "flight" && mode != "touch")
        fail(path, "expected \"flight\" or \"touch\", got " + mode.dump());
    return mode == "flight";
}

// For 1920 x 1080 this gives a stick area 960 wide and 980 high, a fire area covering the right
// half from x = 960, and a throttle strip 960 x 50 at the bottom left. The strip lies over the
// lower part of the stick area, which is why updateStick() keeps its finger above it.
TouchLayout TouchLayout::forScreen(int width, int height) {
    const float w = static_cast<float>(std::max(1, width) / 2);
    const float h = static_cast<float>(std::max(1, height));
    TouchLayout l;
    l.stick = Rect(0, 0, w, h - 100);
    l.fire = Rect(w, 0, w, h);
    l.throttle = Rect(0, 0, w, 50);
    return l;
}

const InputMappingConfig& InputMapping::builtIn() {
    // Parsed once, on the first call, and shared from then on; callers that want to change it take
    // a copy.
    static const InputMappingConfig config = [] {
        InputMappingConfig c;
        parseInto(BuiltInJson, c);
        return c;
    }();
    return config;
}

std::optional<InputMappingConfig> InputMapping::parse(std::string_view text, std::string& error) {
    // Starting from the built-in controls lets a file name just what it changes: {"stick":
    // {"radius": 80}} keeps everything else.
    InputMappingConfig c = builtIn();
    try {
        parseInto(text, c);
    } catch (const std::exception& e) {
        // Any other exception (a value of the wrong kind deep in the file, no memory) is the same refusal.
        error = oneLine(e.what());
        return std::nullopt;
    }
    return c;
}

// A missing or refused file gives the complete built-in controls and a line in the log, so the
// caller gets a working mapping either way. An empty file is not valid JSON and takes the same
// path.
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

// defaults_ copies config_, not the parameter, which has been moved from by then. This needs
// config_ to be declared before defaults_. Later changes of bindings or mouse mode touch config_
// alone, so defaults_ keeps the controls as they were loaded.
InputMapping::InputMapping(InputMappingConfig config) : config_(std::move(config)), defaults_(config_) {
    mouse_ = MouseStick(config_.mouseRange, config_.mouseReturn);
}

void InputMapping::setBindings(InputBindings bindings) { config_.bindings = std::move(bindings); }

void InputMapping::setMouseFlight(bool on) {
    config_.mouseFlight = on;
    // sourceHeld() ignores mouse buttons without the capture, so any that are down stop acting at
    // the next update.
    if (!on) mouseCaptured_ = false;
}

std::vector<std::string> InputMapping::helpLines() const {
    // The controls of the device in the player's hand, so each line stays short.
    const InputBindings& b = config_.bindings;
    // An action without a source on that device falls back as describe() does: with the mouse in
    // hand, a gun bound to the key "1" alone still reads "1". The lines hold for the current
    // bindings and device and must be built again when either changes.
    auto d = [&](Action a) { return b.describe(a, lastDevice()); };
    return {
        "Steer: " + d(Action::Up) + ", " + d(Action::Left) + ", " + d(Action::Down) + ", " + d(Action::Right),
        config_.mouseFlight ? "Or steer with the left stick or the mouse" : "Or steer with the left stick",
        "Fire: " + d(Action::Fire),
        "Gun, rockets, missiles, nuke: " + d(Action::Gun) + ", " + d(Action::Rockets) + ", " +
            d(Action::Missiles) + ", " + d(Action::Nuke),
        "Next weapon: " + d(Action::NextWeapon),
        "Previous weapon: " + d(Action::PreviousWeapon),
        "Boost: " + d(Action::Boost),
        "Full throttle (holds the speed): " + d(Action::ThrottleFull),
        "Idle throttle: " + d(Action::ThrottleIdle),
        "Next camera: " + d(Action::Camera),
        "Look back: " + d(Action::LookBack),
        "Pause: " + d(Action::Pause) + "    Menu: Escape",
        config_.mouseFlight ? "The mouse flies the aircraft; the controls page changes that"
                            : "Mouse: drag on the left half to steer, hold the right half to fire",
        "Controls page: " + d(Action::Controls) + "    F1: this help    F11: fullscreen",
    };
}

// ---- Device state ----

InputSource::Kind InputMapping::lastDevice() const {
    // Until something has been used, the mouse mode decides. A gamepad axis is stored as
    // PadButton, so PadAxis does not come out of here.
    if (used_) return *used_;
    return config_.mouseFlight ? InputSource::Kind::Mouse : InputSource::Kind::Key;
}

bool InputMapping::steers(const InputSource& s) const {
    for (Action a : {Action::Up, Action::Down, Action::Left, Action::Right})
        for (const InputSource& bound : config_.bindings.of(a))
            if (bound == s) return true;
    return false;
}

// Acts on the change from up to down alone. Callers must pass the old state, so they call this
// before they store the new one.
void InputMapping::noteDown(const InputSource& s, bool wasDown, bool down) {
    if (!down || wasDown) return;
    pending_.push_back(s);
    // While the mouse flies, a key such as "1" for the gun does not mean the player has let go of
    // the mouse, so the mouse stays the last device. A steering key does switch to the keyboard.
    // The press is queued in both cases.
    if (s.kind == InputSource::Kind::Key && mouseCaptured_ && lastDevice() == InputSource::Kind::Mouse &&
        !steers(s))
        return;
    used_ = s.kind == InputSource::Kind::PadAxis ? InputSource::Kind::PadButton : s.kind;
}

void InputMapping::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats from a key that stays down are dropped; the key counts as held until its up
        // event.
        if (!e.key.repeat) setKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        setButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                  e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's axis runs from -32768 to 32767, so the lowest value divides to just below -1 and
        // is cut off there.
        setAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), std::max(-1.0f, e.caxis.value / 32767.0f));
        break;
    // SDL also makes mouse events out of touches; those carry SDL_TOUCH_MOUSEID and are left out.
    // A button going up is accepted even without the capture, so a button pressed while captured
    // does not stay down after the cursor is freed.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A click on a menu is the mouse in the player's hand too, when it is the way to fly.
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID && config_.mouseFlight)
            used_ = InputSource::Kind::Mouse;
        // A rebinding takes mouse buttons with the cursor free, as the controls page frees it.
        if (e.button.which != SDL_TOUCH_MOUSEID &&
            (mouseCaptured_ || capture_ || e.type == SDL_MOUSEBUTTONUP))
            setMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        // A flipped wheel reports the opposite sign; turning it back keeps positive as wheel up.
        if (e.wheel.which != SDL_TOUCH_MOUSEID && (mouseCaptured_ || capture_))
            wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, as SDL_GameControllerOpen() expects; in the
        // removed event below it is an instance id, hence the comparison through the joystick
        // there.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            controllers_.emplace_back(c);
            const char* name = SDL_GameControllerName(c);
            Log::line(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllers_.erase(std::remove_if(controllers_.begin(), controllers_.end(),
                                          [&](const auto& c) {
                                              SDL_Joystick* j = SDL_GameControllerGetJoystick(c.get());
                                              return j && SDL_JoystickInstanceID(j) == e.cdevice.which;
                                          }),
                           controllers_.end());
        // One set of buttons and axes serves all gamepads, so nothing tells whose input was held.
        // Clearing it all keeps a button of the unplugged one from sticking; the others count
        // again from their next event.
        padDown_.fill(false);
        axes_.fill(0.0f);
        break;
    case SDL_WINDOWEVENT:
        // Keeps keys and buttons from staying held while another window has the focus.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
        break;
    default: break;
    }
}

void InputMapping::setKey(SDL_Scancode key, bool down) {
    // The scancode is used as an index into keyDown_, so values outside the table are dropped
    // here.
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    noteDown(InputSource::key(key), keyDown_[key], down);
    keyDown_[key] = down;
}

// False means the name is unknown to SDL and nothing has changed.
bool InputMapping::setKey(std::string_view name, bool down) {
    const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return false;
    setKey(key, down);
    return true;
}

void InputMapping::setButton(SDL_GameControllerButton button, bool down) {
    if (button <= SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    noteDown(InputSource::pad(button), padDown_[button], down);
    padDown_[button] = down;
}

void InputMapping::setAxis(SDL_GameControllerAxis axis, float value) {
    if (axis <= SDL_CONTROLLER_AXIS_INVALID || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    value = std::clamp(value, -1.0f, 1.0f);
    // Two thresholds apply. With a dead zone of 0.15, a push to 0.3 makes the gamepad the last
    // device but is no press; 0.6 is also a press. Only the positive side presses: -0.8 steers but
    // triggers no binding.
    if (std::abs(value) > config_.deadZone) used_ = InputSource::Kind::PadButton;
    noteDown(InputSource::padAxis(axis), axes_[axis] > 0.5f, value > 0.5f);
    axes_[axis] = value;
}

void InputMapping::setMouseButton(int button, bool down) {
    if (button < 0 || button >= static_cast<int>(mouseDown_.size())) return;
    noteDown(InputSource::mouse(button), mouseDown_[button], down);
    mouseDown_[button] = down;
}

void InputMapping::wheel(int notches) {
    // A frame's worth of notches at most: a driver or replay sending millions cannot fill the memory, and the
    // most negative int has no absolute value.
    constexpr int MaxNotches = 100;
    notches = std::clamp(notches, -MaxNotches, MaxNotches);
    // The queue is the wheel's only record, with one entry per notch: -2 queues MouseWheelDown
    // twice, and 0 queues nothing.
    for (int i = 0; i < std::abs(notches); ++i)
        pending_.push_back(InputSource::mouse(notches > 0 ? MouseWheelUp : MouseWheelDown));
}

void InputMapping::mouseMotion(float dx, float dy) {
    // Movement while the cursor is free or the mapping is suspended is dropped, not saved up, so
    // the aircraft does not jerk when control returns.
    if (!mouseCaptured_ || suspended_) return;
    mouse_.move(dx, dy);
    if (dx != 0.0f || dy != 0.0f) used_ = InputSource::Kind::Mouse;
}

// Clears the recorded device state but reports nothing to Input. The next update() finds nothing
// held and lifts the fingers and HUD buttons from there.
void InputMapping::releaseAll() {
    keyDown_.fill(false);
    padDown_.fill(false);
    axes_.fill(0.0f);
    mouseDown_.fill(false);
    mouse_.reset();
}

bool InputMapping::sourceHeld(const InputSource& s) const {
    switch (s.kind) {
    case InputSource::Kind::Key: return keyDown_[static_cast<std::size_t>(s.code)];
    case InputSource::Kind::PadButton: return padDown_[static_cast<std::size_t>(s.code)];
    case InputSource::Kind::PadAxis: return axes_[static_cast<std::size_t>(s.code)] > 0.5f;
    case InputSource::Kind::Mouse:
        // The wheel has no place in mouseDown_, so it is looked up among this frame's presses.
        // update() must therefore fill pressed_ before it works out held_.
        if (s.code == MouseWheelUp || s.code == MouseWheelDown) // a notch is one frame's press
            return mouseCaptured_ && std::find(pressed_.begin(), pressed_.end(), s) != pressed_.end();
        return mouseCaptured_ && s.code >= 0 && s.code < static_cast<int>(mouseDown_.size()) &&
               mouseDown_[static_cast<std::size_t>(s.code)];
    }
    return false;
}

// True for the one frame in which the action goes from not held to held. A second source pressed
// while the first is still down does not count as a new press.
bool InputMapping::pressed(Action action) const {
    const auto i = static_cast<std::size_t>(action);
    return held_[i] && !heldBefore_[i];
}

// ---- Per frame ----

void InputMapping::update(Input& input, float dt, const TouchLayout& layout) {
    // The queue becomes this frame's presses; events that come in after this wait for the next
    // frame. A moved-from vector has no promised content, hence the clear().
    pressed_ = std::move(pending_);
    pending_.clear();
    // Must be copied before the loop overwrites held_, or pressed() would never be true.
    heldBefore_ = held_;
    for (int i = 0; i < ActionCount; ++i) {
        const auto& sources = config_.bindings.of(static_cast<Action>(i));
        held_[static_cast<std::size_t>(i)] =
            std::any_of(sources.begin(), sources.end(), [&](const InputSource& s) { return sourceHeld(s); });
    }
    const bool captured = takeCapture();
    mouse_.update(dt);
    // `captured` covers the frame in which a capture ends: capture_ is already empty then, but the
    // key that was just bound must not act as well.
    if (suspended_ || captured || capture_) {
        liftEverything(input);
        return;
    }
    // The order matters: the weapon choice decides which HUD button Fire holds, and the throttle's
    // result tells the stick to stay up.
    updateWeapons();
    updateButtons(input);
    updateFire(input, layout);
    const bool tapping = updateThrottle(input, layout);
    updateStick(input, dt, layout, tapping);
    updateTilt(input, dt);
}

// A capture takes the first source that went down this frame; Escape gives up. True when one ended.
bool InputMapping::takeCapture() {
    if (!capture_) return false;
    // F1 (help) and F11 (fullscreen) keep their own jobs and are passed over.
    const auto taken = std::find_if(pressed_.begin(), pressed_.end(), [](const InputSource& s) {
        return !(s == InputSource::key(SDL_SCANCODE_F1) || s == InputSource::key(SDL_SCANCODE_F11));
    });
    // Nothing usable went down, so the capture goes on waiting.
    if (taken == pressed_.end()) return false;
    const InputSource s = *taken;
    // Escape ends the capture like any other key but leaves the bindings as they are.
    if (!(s == InputSource::key(SDL_SCANCODE_ESCAPE))) config_.bindings.rebind(*capture_, s);
    capture_.reset();
    // What was held when the binding changed counts as held before, so it does not act when released.
    heldBefore_.fill(true);
    return true;
}

// Ends whatever has been reported as down. Each release is tied to its flag, so calling this every
// frame while suspended sends it once. The selected weapon and the throttle value are kept for
// when control returns.
void InputMapping::liftEverything(Input& input) {
    for (std::size_t i = 0; i < hudHeld_.size(); ++i) {
        if (!hudHeld_[i]) continue;
        input.buttonEvent(hudButton(i), false);
        hudHeld_[i] = false;
    }
    if (fireDown_) input.release(FireFinger);
    fireDown_ = false;
    if (stickDown_) input.release(stickId_);
    stickDown_ = false;
    if (throttleStage_) input.release(ThrottleFinger);
    throttleStage_ = 0;
    // A throttle tap still waiting is dropped, or it would land when control returns.
    pendingThrottle_.reset();
    keys_ = steer_ = {};
    keyHeldFor_ = keyHeldWay_ = {};
    mouse_.reset();
}

void InputMapping::updateWeapons() {
    // If several weapon keys go down in one frame, the last in the list wins: gun and nuke
    // together select 3.
    for (std::size_t i = 0; i < std::size(WeaponActions); ++i)
        if (pressed(WeaponActions[i])) selected_ = static_cast<int>(i);
    const int n = static_cast<int>(WeaponButtons.size());
    // Each notch of the wheel is a press of its own, so two notches in a frame step twice.
    for (const InputSource& s : pressed_) {
        // Reads the presses rather than pressed(), which sees a whole frame as one step. A source
        // bound to several actions counts for the first of them alone.
        const auto action = config_.bindings.actionOf(s);
        if (action == Action::NextWeapon) selected_ = (selected_ + 1) % n;
        // Adding n before subtracting keeps the value from going negative: with four weapons, 0
        // becomes (0 + 4 - 1) % 4 = 3.
        if (action == Action::PreviousWeapon) selected_ = (selected_ + n - 1) % n;
    }
}

void InputMapping::updateButtons(Input& input) {
    // Four weapons followed by the two other buttons, in the slot order of hudButton(). A new
    // button needs a larger array here and in hudHeld_.
    std::array<bool, 6> now{};
    // Fire holds the button of the selected weapon. Changing from 0 to 1 with Fire held therefore
    // releases slot 0 and presses slot 1 in the same frame.
    for (std::size_t i = 0; i < std::size(WeaponActions); ++i)
        now[i] = held(WeaponActions[i]) || (held(Action::Fire) && selected_ == static_cast<int>(i));
    for (std::size_t i = 0; i < std::size(OtherButtons); ++i) now[4 + i] = held(OtherButtons[i].first);
    // Releases first: letting go of a weapon button stops firing, pressing one allows it.
    for (std::size_t i = 0; i < now.size(); ++i)
        if (hudHeld_[i] && !now[i]) input.buttonEvent(hudButton(i), false);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!hudHeld_[i] && now[i]) input.buttonEvent(hudButton(i), true);
    hudHeld_ = now;
}

void InputMapping::updateFire(Input& input, const TouchLayout& layout) {
    // firePoint is a fraction of the fire area: on a 1920 x 1080 screen, (0.5, 0.5) is pixel
    // (1440, 540).
    const Vector2 at = layout.fire.position() + Vector2::scale(config_.firePoint, layout.fire.size());
    bool now = held(Action::Fire);
    // One finger stands for Fire and all weapon keys, so going from one to another without a gap
    // keeps it down.
    for (Action a : WeaponActions) now = now || held(a);
    if (now && !fireDown_) input.press(FireFinger, at);
    if (now && fireDown_) input.move(FireFinger, at); // follows a change of layout
    if (!now && fireDown_) input.release(FireFinger);
    fireDown_ = now;
}

// Returns whether the throttle finger is down (or lifting) this frame, which keeps the stick finger up.
//
// The finger lands a hair short of its value and slides onto it as it lifts: full throttle lies on the
// strip's right edge, which the fire area shares, and a sliding or lifting finger does not fire there.
bool InputMapping::updateThrottle(Input& input, const TouchLayout& layout) {
    // One tap can wait, and a newer one replaces it. With both pressed in the same frame, idle
    // wins because it is checked last.
    if (pressed(Action::ThrottleFull)) pendingThrottle_ = 1.0f;
    if (pressed(Action::ThrottleIdle)) pendingThrottle_ = 0.0f;
    // A tap takes two frames: the first presses, this one slides and lifts. Both return true, so
    // the stick can land again in the third at the earliest.
    if (throttleStage_) {
        // A tap asked for while this one lifts comes next.
        input.move(ThrottleFinger, throttleAt_);
        input.release(ThrottleFinger);
        throttleStage_ = 0;
        return true;
    }
    const std::optional<float> value = pendingThrottle_;
    pendingThrottle_.reset();
    if (!value) return false;
    throttle_ = *value;
    // The stick finger lifts before the throttle finger lands.
    if (stickDown_) {
        input.release(stickId_);
        stickDown_ = false;
    }
    // The game reads (x - xMin) / xMax.
    const Rect& strip = layout.throttle;
    // On a strip from 0 to 960, full throttle is x = 960 and the finger lands at 959.99. Idle is x
    // = 0, where the landing point is held at the strip's left edge.
    throttleAt_ = {std::min(strip.xMax(), strip.xMin() + throttle_ * strip.xMax()), strip.center().y};
    input.press(ThrottleFinger, {std::max(strip.xMin(), throttleAt_.x - 0.01f), throttleAt_.y});
    throttleStage_ = 1;
    return true;
}

void InputMapping::updateStick(Input& input, float dt, const TouchLayout& layout, bool lifted) {
    const Vector2 held{axis(*this, Action::Right, Action::Left), axis(*this, Action::Up, Action::Down)};
    // How long each axis has been held the same way: past keyFullTime the deflection eases to keySustain,
    // so a long hold settles into a steady turn instead of rolling on.
    keyHeldFor_.x = held.x != 0.0f && held.x == keyHeldWay_.x ? keyHeldFor_.x + dt : 0.0f;
    // Starts again at 0 when the key is let go, when both keys of the axis cancel out, or when the
    // direction turns over.
    keyHeldFor_.y = held.y != 0.0f && held.y == keyHeldWay_.y ? keyHeldFor_.y + dt : 0.0f;
    // Only after both comparisons above, which need last frame's direction.
    keyHeldWay_ = held;
    // With the built-in values, holding right aims for 1 during the first second and 0.3 after it;
    // holding up aims for 0.7, then 0.5.
    const Vector2 keyTarget{
        held.x * (keyHeldFor_.x < config_.keyFullTime ? config_.keyDeflection.x : config_.keySustain.x),
        held.y * (keyHeldFor_.y < config_.keyFullTime ? config_.keyDeflection.y : config_.keySustain.y)};
    keys_.x = StickResponse::key(keys_.x, keyTarget.x, config_.keyRise, config_.keyFall, dt);
    keys_.y = StickResponse::key(keys_.y, keyTarget.y, config_.keyRise, config_.keyFall, dt);
    // SDL's vertical axis is positive downwards, so it is negated to make up positive.
    const Vector2 pad = StickResponse::pad({axes_[config_.stickAxes[0]], -axes_[config_.stickAxes[1]]},
                                           config_.deadZone, config_.curve);
    // Keys, gamepad and mouse add up, and the sum is cut to length 1: (1, 0.7) becomes about
    // (0.82, 0.57).
    steer_ = Vector2::clampLength(keys_ + pad + mouse_.deflection(), 1.0f);

    if (steer_.sqrLength() == 0.0f || lifted) {
        if (stickDown_) input.release(stickId_);
        stickDown_ = false;
        return;
    }
    const Rect& area = layout.stick;
    const Vector2 centre = area.position() + Vector2::scale(config_.stickCenter, area.size());
    // The landing frame carries no drag: finger and trail both start at the centre, and steering
    // begins with the next frame's move.
    if (!stickDown_) {
        input.press(stickId_, centre);
        trail_ = centre;
        stickDown_ = true;
        return;
    }
    const Vector2 drag = Vector2::scale(steer_, layout.fullDrag);
    // Keep clear of the stick area's edges and the throttle strip, so that the finger never touches another
    // area.
    const float margin = std::max(std::abs(layout.fullDrag.x), std::abs(layout.fullDrag.y)) + 2.0f;
    // The distance from the centre to the nearest limit. On 1920 x 1080 with the stick centred at
    // (480, 490), that is 440, down to the top of the throttle strip.
    const float room =
        std::min({centre.x - area.xMin(), area.xMax() - centre.x,
                  centre.y - std::max(area.yMin(), layout.throttle.yMax()), area.yMax() - centre.y});
    const float radius = std::max(1.0f, std::min(config_.stickRadius, room - margin));

    // The game's drag direction is the finger minus a trail point that closes half the gap every frame, so
    // placing the finger at trail + d gives exactly d this frame.
    const Vector2 at = trail_ + drag;
    input.move(stickId_, at);
    // Mirrors the game's own trail, so it must be updated once per move. With a steady drag of 40
    // the finger goes to 40, 60, 80, 100, 120 and 140 from the centre; with a radius of 120 the
    // last one triggers the change of finger.
    trail_ = (trail_ + at) * 0.5f;
    if ((at - centre).length() > radius) {
        // Out of room: this finger lifts where it is (its last drag still counts) and another lands across
        // the centre, so the next frames carry on in the same direction.
        input.release(stickId_);
        // The two ids take turns because the lifted finger is still in the touch list as Ended
        // while the new one begins.
        stickId_ = stickId_ == StickFinger ? StickFinger + 1 : StickFinger;
        // The mirror image of the finger about the centre: with the centre at 480 and the finger
        // at 620, the new one lands at 340 and has the whole width ahead of it.
        const Vector2 across = centre - (at - centre);
        input.press(stickId_, across);
        trail_ = across;
    }
}

void InputMapping::updateTilt(Input& input, float dt) {
    // Takes the steering keys directly, without the ramp and sustain of the stick; the easing
    // below does the smoothing.
    const Vector2 keys = config_.tiltFromSteerKeys ? Vector2{axis(*this, Action::Right, Action::Left),
                                                             axis(*this, Action::Up, Action::Down)}
                                                   : Vector2{};
    const Vector2 pad = StickResponse::pad({axes_[config_.tiltAxes[0]], -axes_[config_.tiltAxes[1]]},
                                           config_.deadZone, config_.curve);
    const Vector2 target = Vector2::clampLength(keys + pad, 1.0f);
    // Eases towards a tilt but drops to exactly zero as soon as nothing asks for one, so `active`
    // ends in that same frame.
    tilt_ = target.sqrLength() == 0.0f ? Vector2{} : tilt_ + (target - tilt_) * ease(dt, config_.tiltEase);
    const bool active = tilt_.sqrLength() > 0.0f;
    // Only while in use (and once on letting go), so that a replay's acceleration is not overwritten.
    if (active || tiltActive_)
        input.setAcceleration({tilt_.x * config_.tiltRange.x, -0.3f + tilt_.y * config_.tiltRange.y, 0.0f});
    // Still true from the frame before on letting go, so the resting value (0, -0.3, 0) is sent
    // once. With the built-in range, full up gives y = -0.3 + 0.8 = 0.5.
    tiltActive_ = active;
}

} // namespace engine
