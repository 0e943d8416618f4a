#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <functional>

namespace engine {
class Input;
struct Touch;
}

// One fixed touch area of the screen: the drag stick, the fire area, the throttle strip.
class TouchScreenVal {
public:
    TouchScreenVal() = default;
    // `area` is in screen pixels, origin bottom-left, y up. The touches come from `input`; without one the
    // area never sees a finger.
    TouchScreenVal(engine::Rect area, const engine::Input* input);

    // True when a finger inside the area is down and did not move this frame. Every finger inside also
    // refreshes slideVal.
    bool OnTouchPress();
    // How far a finger inside the area dragged since the trailing point (pixels, y down). A finger that
    // just landed gives no direction. With `fixdrag` the trailing point closes half the gap every frame.
    engine::Vector2 OnDragDirection(bool fixdrag);

    engine::Rect AreaTouch;
    engine::Vector2 controllerPositionTemp; // trailing drag position, y measured from the top
    engine::Vector2 controllerPositionNext; // latest drag position, y measured from the top
    // The last finger seen inside, relative to the area: ((x - xMin) / xMax, (y - yMin) / yMax).
    engine::Vector2 slideVal;
    // When set, OnTouchPress passes over the touches it answers true for.
    std::function<bool(const engine::Touch&)> skip;

private:
    bool inside(engine::Vector2 p) const;
    void slideFrom(engine::Vector2 p);

    const engine::Input* input_ = nullptr;
    float screenHeight_ = 0.0f; // the height the area was laid out for, which turns y to top-down
};
