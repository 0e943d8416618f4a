#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <array>

namespace engine {

// Where a widget hangs in its parent's rectangle. Stretch fills the parent (see UiRect::size).
enum class UiAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    Stretch
};
constexpr std::array<const char*, 10> enumNames(UiAnchor) {
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight", "Stretch"};
}

// The rectangle of a widget, in reference pixels of its canvas (GUI axes: x right, y down).
//
// The anchor is a point of the parent's rectangle (the nearest ancestor with a UiRect, else the canvas, i.e.
// the whole screen); `position` moves the widget's pivot away from that point; `pivot` is the point of the
// widget that sits there, (0, 0) its top-left corner and (1, 1) its bottom-right. With Stretch the widget is
// the parent's rectangle grown by `size` (negative values inset it) and moved by `position`.
class UiRect : public Component {
    VOLANTIS_COMPONENT(UiRect)
public:
    UiAnchor anchor = UiAnchor::MiddleCenter;
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};

    bool marksTree() const override { return true; } // the layout walks only the trees that hold one

    // This rectangle in screen pixels (GUI axes) inside `parent`, at the canvas scale `scale`.
    Rect resolve(const Rect& parent, float scale) const;
    // Resolved through the chain of parents up to the canvas, at the current screen size.
    Rect screenRect() const;

    // The anchor as a fraction of the parent's width and height (Stretch: the centre).
    static Vector2 anchorPoint(UiAnchor anchor);

    void reflect(Reflector& r) override;
};

} // namespace engine
