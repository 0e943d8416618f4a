/*
 * Translates SDL events into finger presses, moves and releases on Input. A position is first
 * turned into drawable pixels with y up, then, if its finger went down off the widgets, scaled
 * into the touch space; that choice is made at the press and kept until the finger lifts. The
 * per-frame cursor step sets the lock state that the mouse handlers read to choose between the
 * real position, a virtual point and the window centre.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>

namespace engine {

// Sizes are kept at 1 or more because the conversions below divide by them.
void SdlInput::setSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

void SdlInput::setTouchSpace(Vector2 size, std::function<bool(Vector2)> onWidget) {
    touchSpace_ = size;
    onWidget_ = std::move(onWidget);
}

void SdlInput::setMouseIsFinger(bool on) {
    // Once the flag is off, mouseButton ignores the button going up, so a held finger must be
    // released here or it would stay down.
    if (mouseIsFinger_ && !on && input_.fingerDown(MouseFinger)) input_.release(MouseFinger);
    mouseIsFinger_ = on;
}

// Decides at the press whether a finger is scaled. No touch space, or one equal to the drawable,
// needs no scaling, and without a widget test every point counts as off the widgets.
bool SdlInput::mapsFinger(Vector2 p) const {
    if (touchSpace_.x <= 0.0f || touchSpace_.y <= 0.0f) return false;
    if (touchSpace_.x == static_cast<float>(drawableWidth_) &&
        touchSpace_.y == static_cast<float>(drawableHeight_))
        return false;
    return !(onWidget_ && onWidget_(p));
}

Vector2 SdlInput::toTouchSpace(Vector2 p, bool mapped) const {
    if (!mapped) return p;
    // With a 1280 x 720 touch space and a 2560 x 1440 drawable, (640, 360) becomes (320, 180).
    return {p.x * touchSpace_.x / static_cast<float>(drawableWidth_),
            p.y * touchSpace_.y / static_cast<float>(drawableHeight_)};
}

std::optional<Vector2> SdlInput::lockedMotion(const SDL_MouseMotionEvent& e) const {
    if (e.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    if (lock_ == Lock::Relative) return Vector2{static_cast<float>(e.xrel), static_cast<float>(e.yrel)};
    if (lock_ == Lock::Warp) {
        const Vector2 d{static_cast<float>(e.x - windowWidth_ / 2),
                        static_cast<float>(e.y - windowHeight_ / 2)};
        // Warping the cursor can itself cause a motion event at the centre; its distance is zero
        // and it is dropped.
        if (d.x == 0.0f && d.y == 0.0f) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

// SDL counts y down from the top; the result counts up from the bottom. In an 800 x 600 window
// with a 1600 x 1200 drawable, (100, 50) becomes (200, 1100).
Vector2 SdlInput::fromWindow(float x, float y) const {
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

Vector2 SdlInput::fromNormalized(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

int SdlInput::fingerFor(SDL_TouchID touch, SDL_FingerID finger) const {
    for (const TouchFinger& f : touchFingers_)
        if (f.touch == touch && f.finger == finger) return f.id;
    return -1;
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouseButton(event.button); break;
    case SDL_MOUSEMOTION: mouseMotion(event.motion); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: touchFinger(event.tfinger); break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) input_.pressEscape();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Both are cleared together: a later motion or up of a forgotten touch finds no id and
            // is ignored.
            input_.cancelAll();
            touchFingers_.clear();
        }
        break;
    default: break;
    }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT || !mouseIsFinger_) return;
    Vector2 at = fromWindow(static_cast<float>(e.x), static_cast<float>(e.y));
    if (lock_ == Lock::Relative) at = lockedPoint_;
    if (lock_ == Lock::Warp) at = fromWindow(windowWidth_ * 0.5f, windowHeight_ * 0.5f);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseMapped_ = mapsFinger(at);
        input_.press(MouseFinger, toTouchSpace(at, mouseMapped_));
    } else {
        // The finger may already be gone, cancelled by focus loss; otherwise it moves to the final
        // spot first, so the release happens there.
        if (!input_.fingerDown(MouseFinger)) return;
        input_.move(MouseFinger, toTouchSpace(at, mouseMapped_));
        input_.release(MouseFinger);
    }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || !mouseIsFinger_) return;
    if (lock_ == Lock::Warp) return; // the cursor is held at the centre
    if (lock_ == Lock::Relative) {
        const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
        const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
        // The point follows the mouse even with no button held, so the next press starts where it
        // was steered; yrel counts down, hence the minus.
        lockedPoint_.x = std::clamp(lockedPoint_.x + e.xrel * sx, 0.0f, static_cast<float>(drawableWidth_));
        lockedPoint_.y = std::clamp(lockedPoint_.y - e.yrel * sy, 0.0f, static_cast<float>(drawableHeight_));
        if (input_.fingerDown(MouseFinger))
            input_.move(MouseFinger, toTouchSpace(lockedPoint_, mouseMapped_));
        return;
    }
    if (input_.fingerDown(MouseFinger))
        input_.move(MouseFinger,
                    toTouchSpace(fromWindow(static_cast<float>(e.x), static_cast<float>(e.y)), mouseMapped_));
}

void SdlInput::touchFinger(const SDL_TouchFingerEvent& e) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return; // made up from the mouse, which is finger 0 already
    const Vector2 real = fromNormalized(e.x, e.y);
    int id = fingerFor(e.touchId, e.fingerId);
    auto mapped = [&] {
        for (const TouchFinger& f : touchFingers_)
            if (f.id == id) return f.mapped;
        return false;
    };
    if (e.type == SDL_FINGERDOWN) {
        if (id >= 0) { // a down without an up: SDL lost the up, keep the finger
            input_.move(id, toTouchSpace(real, mapped()));
            return;
        }
        // With 1000 and 1001 down, lifting 1000 makes the next new finger 1000 again.
        id = FirstTouchFinger;
        while (std::any_of(touchFingers_.begin(), touchFingers_.end(),
                           [&](const TouchFinger& f) { return f.id == id; }))
            ++id;
        const bool map = mapsFinger(real);
        touchFingers_.push_back({e.touchId, e.fingerId, id, map});
        input_.press(id, toTouchSpace(real, map));
        return;
    }
    if (id < 0) return; // motion or up of a finger that went down before the window saw it
    input_.move(id, toTouchSpace(real, mapped()));
    if (e.type == SDL_FINGERUP) {
        input_.release(id);
        touchFingers_.erase(std::remove_if(touchFingers_.begin(), touchFingers_.end(),
                                           [&](const TouchFinger& f) { return f.id == id; }),
                            touchFingers_.end());
    }
}

void SdlInput::applyCursor(SDL_Window* window) {
    if (!window) return;
    const bool visible = input_.cursorVisible();
    const bool locked = input_.cursorLock() == CursorLockMode::Locked;
    if (appliedVisible_ != static_cast<int>(visible)) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
    // SDL hides the cursor in relative mode, so a visible locked cursor has to be warped instead.
    const bool wantRelative = locked && !visible;
    // A refusal is remembered and not retried each frame; only a change of the wish asks SDL
    // again.
    if (appliedRelative_ != static_cast<int>(wantRelative)) {
        appliedRelative_ = wantRelative;
        relativeGranted_ = false;
        if (wantRelative)
            relativeGranted_ = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        else
            SDL_SetRelativeMouseMode(SDL_FALSE);
        lockedPoint_ = fromWindow(windowWidth_ * 0.5f, windowHeight_ * 0.5f);
    }
    lock_ = !locked ? Lock::None : relativeGranted_ ? Lock::Relative : Lock::Warp;
    // Repeated on each call, since the mouse moves the cursor off the centre in between, and
    // lockedMotion measures that distance.
    if (lock_ == Lock::Warp) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_WarpMouseInWindow(window, w / 2, h / 2);
    }
}

} // namespace engine
