#pragma once

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/StickResponse.h"
#include "platform/math/Rect.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the game's touch areas are, in Input's pixels (origin bottom-left), as the game computed them. The
// game lays them out once, so after a resize they keep the size the window had then; the mapping puts its
// fingers inside these rectangles, never by the current window size.
struct TouchLayout {
    Rect stick;    // the drag stick
    Rect fire;     // the fire area
    Rect throttle; // the throttle strip along the bottom of the stick
    // The drag, in pixels a frame, that the game reads as full deflection on each axis (beyond it the game
    // clamps its input); a stick deflection of 1 drags this far.
    Vector2 fullDrag{1.0f, 1.0f};

    // The game's own layout for a screen of this size: the left half without its top 100 pixels, the right
    // half, and the bottom 50 pixels of the left half (W / 2 with integer division).
    static TouchLayout forScreen(int width, int height);
    bool operator==(const TouchLayout&) const = default;
};

// The desktop controls, as data/input/desktop.json describes them (see data/README.md).
struct InputMappingConfig {
    // The stick finger goes down at `stickCenter` (a fraction of the stick area) and never strays more than
    // `stickRadius` pixels from it.
    Vector2 stickCenter{0.5f, 0.5f};
    float stickRadius = 120.0f;
    // Keys: a held key deflects toward `keyDeflection` (per axis) at `keyRise` per second and returns to the
    // centre at `keyFall` per second: a tap is a small correction, a key held for 0.4 s turns as hard as the
    // stick pushed to the rim. Held longer than `keyFullTime` seconds, the deflection eases back to
    // `keySustain`, a steady turn with a bounded bank.
    Vector2 keyDeflection{1.0f, 0.7f};
    float keyRise = 2.5f;
    float keyFall = 6.0f;
    float keyFullTime = 1.0f;
    Vector2 keySustain{0.3f, 0.5f};
    // Gamepad: the stick axes, their radial dead zone and the response curve exponent.
    std::array<SDL_GameControllerAxis, 2> stickAxes{SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};
    float deadZone = 0.15f;
    float curve = 1.6f;
    // Mouse: "flight" (true) flies with the locked cursor as a stick; "touch" (false) makes the left button a
    // finger on the screen, as on a phone.
    bool mouseFlight = true;
    float mouseRange = 300.0f;
    float mouseReturn = 0.4f;
    // The fire finger, as a fraction of the fire area.
    Vector2 firePoint{0.5f, 0.5f};
    // Tilt: the device acceleration is (x × tiltRange.x, −0.3 + y × tiltRange.y, 0) for the tilt input (x,
    // y), from the steering keys (when tiltFromSteerKeys) and the tilt axes. At rest it is the neutral (0,
    // −0.3, 0).
    bool tiltFromSteerKeys = true;
    std::array<SDL_GameControllerAxis, 2> tiltAxes{SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};
    Vector2 tiltRange{0.4f, 0.8f};
    float tiltEase = 0.1f;

    InputBindings bindings;
};

// Maps the keyboard, gamepads and the mouse onto what the game reads: virtual fingers in its touch areas,
// HUD button events and the device acceleration. Feed it SDL events (or set* from a replay) between frames,
// then call update() once before the frame samples its input.
//
// The stick finger keeps moving while the stick is deflected because the game's drag stick steers by how
// far the finger moved since the last frame (a resting finger fades out). Reaching the radius, it lifts and
// a second finger lands on the far side of the centre in the same frame, so steering does not pause. Only
// one finger is on the left half at a time, as with a thumb: a throttle tap lifts the stick finger for its
// two frames.
//
// Weapons: the weapon actions hold their HUD button and the fire finger; "fire" does the same for the
// selected weapon, which the weapon actions, next/previous weapon and the mouse wheel choose. Switching
// while firing releases the old button and presses the new one with the fire finger held, so firing goes
// on with the new weapon.
// A mouse mode read from a file: true for "flight", false for "touch"; anything else throws a
// std::runtime_error ("<path>: expected "flight" or "touch", got ...").
bool mouseFlightNamed(const nlohmann::json& mode, const std::string& path);

class InputMapping {
public:
    static constexpr int StickFinger = 2000; // and StickFinger + 1, alternating
    static constexpr int FireFinger = 2002;
    static constexpr int ThrottleFinger = 2003;
    // The HUD buttons of the weapon slots, in the order next/previous weapon steps through them.
    static constexpr std::array<const char*, 4> WeaponButtons{"GunButton", "RocketButton", "MissileButton",
                                                              "NukeButton"};

    InputMapping(); // the built-in controls (the same as data/input/desktop.json)
    explicit InputMapping(InputMappingConfig config);

    // Reads a mapping file. On any error: logs one line naming the file and the fault, and returns the
    // built-in controls.
    static InputMapping load(const std::filesystem::path& file);
    // Parses mapping JSON; nullopt with `error` set when it is malformed. Missing entries keep the built-in
    // values; unknown entries and names are errors.
    static std::optional<InputMappingConfig> parse(std::string_view json, std::string& error);
    static const InputMappingConfig& builtIn();

    const InputMappingConfig& config() const { return config_; }
    const InputBindings& bindings() const { return config_.bindings; }
    void setBindings(InputBindings bindings);
    bool mouseFlight() const { return config_.mouseFlight; }
    void setMouseFlight(bool on);
    // The controls the mapping started with (the shipped file), for a reset.
    const InputMappingConfig& defaults() const { return defaults_; }

    // The help lines shown on the F1 overlay, from the current bindings of the device used last.
    std::vector<std::string> helpLines() const;

    // Keys, gamepad buttons and axes, mouse buttons, motion and wheel (while mouse flight is on and the
    // cursor is locked), gamepads coming and going, focus loss (which releases everything).
    void handle(const SDL_Event& event);
    void setKey(SDL_Scancode key, bool down);
    // By scancode name ("W", "Left Shift"); false for an unknown name.
    bool setKey(std::string_view name, bool down);
    void setButton(SDL_GameControllerButton button, bool down);
    // Axis value in [-1, 1] (triggers 0..1).
    void setAxis(SDL_GameControllerAxis axis, float value);
    void setMouseButton(int button, bool down);
    // Notches of the wheel: positive away from the player (up).
    void wheel(int notches);
    // Motion of the locked mouse in window pixels (y down).
    void mouseMotion(float dx, float dy);
    void releaseAll();

    // Mouse events count only while this is on: mouse flight is chosen and the cursor is locked.
    void setMouseCaptured(bool on) { mouseCaptured_ = on; }
    bool mouseCaptured() const { return mouseCaptured_; }

    // While suspended (a menu page is open) the mapping lifts its fingers and buttons and does nothing but
    // report presses (pressedSources()).
    void setSuspended(bool on) { suspended_ = on; }
    bool suspended() const { return suspended_; }

    // Rebinding: the next key, gamepad button or mouse button pressed is bound to `action` (Escape cancels).
    void beginCapture(Action action) { capture_ = action; }
    void cancelCapture() { capture_.reset(); }
    std::optional<Action> capturing() const { return capture_; }

    // Once a frame, before Input::beforeUpdate: moves the virtual fingers, emits button events and sets the
    // acceleration. `dt` is the real frame time.
    void update(Input& input, float dt, const TouchLayout& layout);
    void update(Input& input, float dt, int screenWidth, int screenHeight) {
        update(input, dt, TouchLayout::forScreen(screenWidth, screenHeight));
    }

    // This frame (after update): the sources that went down, and the actions held and just pressed.
    const std::vector<InputSource>& pressedSources() const { return pressed_; }
    bool held(Action action) const { return held_[static_cast<std::size_t>(action)]; }
    bool pressed(Action action) const;

    // The device in the player's hand: keys (Key), the gamepad (PadButton, also for its sticks) or the mouse,
    // so screens can name its controls. Until anything is used, the mouse in mouse flight (the desktop's
    // default way to fly), else the keys; a click on a menu counts as the mouse in mouse flight. While the
    // mouse flies the keyboard is its other hand: a key takes over from it only when it steers, so pressing
    // the boost key does not switch what screens name. With the cursor free any key does.
    InputSource::Kind lastDevice() const;

    // State, for tests and the controls page.
    bool stickDown() const { return stickDown_; }
    int stickFinger() const { return stickId_; }
    Vector2 stickDeflection() const { return steer_; }
    Vector2 keyDeflection() const { return keys_; }
    Vector2 mouseDeflection() const { return mouse_.deflection(); }
    float throttle() const { return throttle_; }
    int selectedWeapon() const { return selected_; }

private:
    bool sourceHeld(const InputSource& s) const;
    bool steers(const InputSource& s) const; // bound to one of the four steering actions
    void noteDown(const InputSource& s, bool wasDown, bool down);
    bool takeCapture();
    void liftEverything(Input& input);
    void updateWeapons();
    void updateButtons(Input& input);
    void updateFire(Input& input, const TouchLayout& layout);
    bool updateThrottle(Input& input, const TouchLayout& layout);
    void updateStick(Input& input, float dt, const TouchLayout& layout, bool lifted);
    void updateTilt(Input& input, float dt);

    InputMappingConfig config_;
    InputMappingConfig defaults_;
    std::array<bool, SDL_NUM_SCANCODES> keyDown_{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> padDown_{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
    std::array<bool, 8> mouseDown_{};
    std::vector<InputSource> pending_; // went down since the last update
    std::vector<InputSource> pressed_; // went down before this update
    std::array<bool, ActionCount> held_{};
    std::array<bool, ActionCount> heldBefore_{};
    std::optional<Action> capture_;
    bool suspended_ = false;
    bool mouseCaptured_ = false;
    std::optional<InputSource::Kind> used_; // the device used last, once anything is used
    MouseStick mouse_;

    int selected_ = 0;
    std::array<bool, 6> hudHeld_{}; // the four weapons, boost, pause
    bool fireDown_ = false;
    bool stickDown_ = false;
    int stickId_ = StickFinger;
    Vector2 trail_; // where the game's drag trail is, as it blends toward the finger each frame
    Vector2 keys_;
    Vector2 keyHeldFor_; // seconds each steering axis has been held the same way
    Vector2 keyHeldWay_; // which way (-1, 0, 1) each was held last frame
    Vector2 steer_;
    Vector2 tilt_;
    bool tiltActive_ = false;
    float throttle_ = 0.0f;
    int throttleStage_ = 0; // 1: the throttle finger is down; it slides onto its value and lifts next update
    std::optional<float> pendingThrottle_;
    Vector2 throttleAt_;
    struct CloseController {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    std::vector<std::unique_ptr<SDL_GameController, CloseController>> controllers_;
};

} // namespace engine
