#pragma once

#include "platform/input/Input.h"

#include <SDL.h>

#include <cstdint>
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

    // Applies Input's cursor state to SDL, once a frame: visibility, then the lock (relative mouse mode for a
    // hidden cursor; a visible locked cursor, or one where relative mode is refused, is warped to the window
    // centre). Calls SDL only for changes, apart from the warp.
    void applyCursor(SDL_Window* window);

    // The finger id a touch-screen finger got, or -1 while it is not down.
    int fingerFor(SDL_TouchID touch, SDL_FingerID finger) const;

private:
    Vector2 fromWindow(float x, float y) const;
    Vector2 fromNormalized(float x, float y) const;
    void mouseButton(const SDL_MouseButtonEvent& e);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void touchFinger(const SDL_TouchFingerEvent& e);

    struct TouchFinger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };

    Input& input_;
    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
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
