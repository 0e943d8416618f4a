#pragma once

#include "platform/input/Input.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// Feeds SDL's mouse, touch, keyboard and window events into Input as fingers:
// - the left mouse button is finger 0 (press, drag, release);
// - each finger on a touch screen is a finger with an id from 1000 upwards (the smallest free one);
// - Escape going down (not its key repeats) is Input::pressEscape; losing the window focus cancels every
//   finger.
// Positions become drawable pixels with the origin at the bottom-left. Mouse events that SDL makes up from
// touches are ignored, so a tap is not counted twice.
class SdlInput {
public:
    static constexpr int MouseFinger = 0;
    static constexpr int FirstTouchFinger = 1000;

    explicit SdlInput(Input& input) : input_(input) {}

    // Sizes of the window in SDL's event coordinates and of its drawable in pixels (they differ on
    // high-density displays). Set on start and on every resize.
    void setSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    void handle(const SDL_Event& event);

    // The size the game's touch areas were laid out for. A finger that goes down off the widgets lands in
    // that space, scaled from the drawable, so after a resize the whole window still reaches every area;
    // one that goes down on a widget (`onWidget`, in Input pixels) stays where it is, as the widgets follow
    // the window.
    void setTouchSpace(Vector2 size, std::function<bool(Vector2)> onWidget);
    // Off while the mouse flies the aircraft: the mouse is then no finger, and a finger it held lifts.
    void setMouseIsFinger(bool on);
    bool mouseIsFinger() const { return mouseIsFinger_; }
    // The motion of a locked cursor in window pixels (y down): relative motion, or the distance from the
    // centre it is held at; nothing while the cursor is free.
    std::optional<Vector2> lockedMotion(const SDL_MouseMotionEvent& e) const;

    // Applies Input's cursor state to SDL, once a frame: visibility, then the lock (relative mouse mode for a
    // hidden cursor; a visible locked cursor, or one where relative mode is refused, is warped to the window
    // centre). Calls SDL only for changes, apart from the warp.
    void applyCursor(SDL_Window* window);

    // The finger id a touch-screen finger got, or -1 while it is not down.
    int fingerFor(SDL_TouchID touch, SDL_FingerID finger) const;

private:
    Vector2 fromWindow(float x, float y) const;
    Vector2 fromNormalized(float x, float y) const;
    Vector2 toTouchSpace(Vector2 p, bool mapped) const;
    bool mapsFinger(Vector2 p) const;
    void mouseButton(const SDL_MouseButtonEvent& e);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void touchFinger(const SDL_TouchFingerEvent& e);

    struct TouchFinger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
        bool mapped;
    };

    Input& input_;
    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    Vector2 touchSpace_;
    std::function<bool(Vector2)> onWidget_;
    bool mouseIsFinger_ = true;
    bool mouseMapped_ = false;
    std::vector<TouchFinger> touchFingers_;
    // While the cursor is locked in relative mode the mouse reports only motion; the finger follows this
    // point, which starts at the centre. A cursor held at the centre by warping presses at the centre.
    enum class Lock { None, Relative, Warp };
    Lock lock_ = Lock::None;
    Vector2 lockedPoint_;
    // What was last applied to SDL, so that only changes are sent.
    int appliedVisible_ = -1;
    int appliedRelative_ = -1;
    bool relativeGranted_ = false;
};

} // namespace engine
