#include "aircraft/TouchScreenVal.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

using engine::Vector2;

TouchScreenVal::TouchScreenVal(engine::Rect area, const engine::Input* input)
    : AreaTouch(area), slideVal(area.x, area.y), input_(input),
      screenHeight_(static_cast<float>(engine::Screen::height())) {}

bool TouchScreenVal::inside(Vector2 p) const {
    // Every edge belongs to the area, so two areas that share an edge both see a finger on it.
    return AreaTouch.xMin() <= p.x && p.x <= AreaTouch.xMax() && AreaTouch.yMin() <= p.y &&
           p.y <= AreaTouch.yMax();
}

void TouchScreenVal::slideFrom(Vector2 p) {
    // Divided by the far edge, not the size: for an area at the left or bottom edge of the screen this is
    // the fraction of its width or height.
    slideVal = {(p.x - AreaTouch.xMin()) / AreaTouch.xMax(), (p.y - AreaTouch.yMin()) / AreaTouch.yMax()};
}

bool TouchScreenVal::OnTouchPress() {
    if (!input_) return false;
    bool pressed = false;
    for (const engine::Touch& t : input_->touches()) {
        if (!inside(t.position) || (skip && skip(t))) continue;
        slideFrom(t.position);
        if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Stationary) pressed = true;
    }
    return pressed;
}

Vector2 TouchScreenVal::OnDragDirection(bool fixdrag) {
    Vector2 direction;
    if (!input_) return direction;
    // The height of the screen the areas were laid out for: a window resized mid-drag must not read as a
    // jump of the finger.
    const float h = screenHeight_;
    for (const engine::Touch& t : input_->touches()) {
        if (!inside(t.position)) continue;
        slideFrom(t.position);
        const Vector2 p{t.position.x, h - t.position.y};
        if (t.phase == engine::TouchPhase::Began) {
            controllerPositionNext = p;
            controllerPositionTemp = p;
            continue;
        }
        controllerPositionNext = p;
        direction = controllerPositionNext - controllerPositionTemp;
        if (fixdrag)
            controllerPositionTemp = Vector2::lerp(controllerPositionTemp, controllerPositionNext, 0.5f);
    }
    return direction;
}
