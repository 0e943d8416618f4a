#pragma once

#include "platform/input/Input.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys (SDL scancode names, so WASD stays in place on any layout) and gamepad buttons or axes (SDL game
// controller names; an axis counts as held past half way). Held while any of them is.
struct InputControl {
    std::vector<SDL_Scancode> keys;
    std::vector<SDL_GameControllerButton> buttons;
    std::vector<SDL_GameControllerAxis> axes;
};

// The desktop controls, as data/input/desktop.json describes them (see data/README.md).
struct InputMappingConfig {
    // The drag stick: a virtual finger that goes down at `stickCenter` (a fraction of the screen) and drags
    // in the held direction, `stickDrag` pixels a frame at full deflection, never further than `stickRadius`
    // pixels from the centre. Deflection eases in with the time constant `stickEase` (seconds).
    Vector2 stickCenter{0.25f, 0.45f};
    float stickRadius = 120.0f;
    float stickDrag = 1.0f;
    float stickEase = 0.1f;
    InputControl up, down, left, right;
    std::array<SDL_GameControllerAxis, 2> stickAxes{SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};
    float deadZone = 0.2f;

    // A finger held at `firePoint` (a fraction of the screen) while `fire` is held.
    Vector2 firePoint{0.75f, 0.5f};
    InputControl fire;

    // Throttle: pressing a control taps the throttle strip (the left half's bottom edge) at `value`, or at
    // the last throttle plus `step`, as a fraction of the strip's width. `throttleY` is in pixels from the
    // bottom, as the strip has a fixed height.
    struct Throttle {
        InputControl control;
        bool relative = false;
        float value = 0.0f;
    };
    float throttleY = 25.0f;
    std::vector<Throttle> throttle;

    // HUD buttons by name, pressed and released with their control.
    struct Button {
        std::string name;
        InputControl control;
    };
    std::vector<Button> buttons;

    // Tilt: the device acceleration is (x × tiltRange.x, −0.3 + y × tiltRange.y, 0) for the tilt input (x,
    // y), from the steering keys (when tiltFromSteerKeys) and the tilt axes. At rest it is the neutral (0,
    // −0.3, 0).
    bool tiltFromSteerKeys = true;
    std::array<SDL_GameControllerAxis, 2> tiltAxes{SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};
    Vector2 tiltRange{0.4f, 0.8f};

    std::vector<std::string> help;
};

// Maps the keyboard and gamepads onto what the game reads: virtual fingers in its touch areas, HUD button
// events and the device acceleration. Feed it SDL events (or setKey from a replay) between frames, then call
// update() once before the frame samples its input.
//
// The stick finger keeps moving while a direction is held because the game's drag stick steers by how far
// the finger moved since the last frame (a resting finger fades out). Reaching the radius, it lifts and a
// second finger lands on the far side of the centre in the same frame, so steering does not pause. Only one
// finger is on the left half at a time, as with a thumb: a throttle tap lifts the stick finger for its two
// frames (both read the same drag trail, so two fingers there would scramble the steering).
class InputMapping {
public:
    static constexpr int StickFinger = 2000; // and StickFinger + 1, alternating
    static constexpr int FireFinger = 2002;
    static constexpr int ThrottleFinger = 2003;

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
    // The help lines shown on the F1 overlay.
    std::vector<std::string> helpLines() const { return config_.help; }

    // Keys, gamepad buttons and axes, gamepads coming and going, focus loss (which releases everything).
    void handle(const SDL_Event& event);
    void setKey(SDL_Scancode key, bool down);
    // By scancode name ("W", "Left Shift"); false for an unknown name.
    bool setKey(std::string_view name, bool down);
    void setButton(SDL_GameControllerButton button, bool down);
    // Axis value in [-1, 1] (triggers 0..1).
    void setAxis(SDL_GameControllerAxis axis, float value);
    void releaseAll();

    // Once a frame, before Input::beforeUpdate: moves the virtual fingers, emits button events and sets the
    // acceleration. `dt` is the real frame time; the size is the screen's in pixels.
    void update(Input& input, float dt, int screenWidth, int screenHeight);

    // State, for tests and the help overlay.
    bool stickDown() const { return stickDown_; }
    int stickFinger() const { return stickId_; }
    Vector2 stickDeflection() const { return steer_; }
    float throttle() const { return throttle_; }

private:
    bool held(const InputControl& control) const;
    Vector2 axisPair(const std::array<SDL_GameControllerAxis, 2>& axes) const;
    void updateButtons(Input& input);
    void updateFire(Input& input, Vector2 screen);
    bool updateThrottle(Input& input, int screenWidth);
    void updateStick(Input& input, float dt, Vector2 screen, Vector2 target, bool lifted);
    void updateTilt(Input& input, float dt, Vector2 keys);

    InputMappingConfig config_;
    std::array<bool, SDL_NUM_SCANCODES> keys_{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons_{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
    std::vector<bool> buttonHeld_;
    std::vector<bool> throttleHeld_;
    bool fireDown_ = false;
    bool stickDown_ = false;
    int stickId_ = StickFinger;
    Vector2 trail_; // where the game's drag trail is, as it blends toward the finger each frame
    Vector2 steer_;
    Vector2 tilt_;
    bool tiltActive_ = false;
    float throttle_ = 0.0f;
    bool throttleTap_ = false; // the throttle finger is down this frame, lifts at the next update
    struct CloseController {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    std::vector<std::unique_ptr<SDL_GameController, CloseController>> controllers_;
};

} // namespace engine
