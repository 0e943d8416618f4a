#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Rect.h"

#include <vector>

namespace engine {

class Scene;

// One laid-out widget: an active object with a UiRect, its rectangle in screen pixels (GUI axes: origin
// top-left, y down) and the scale of its canvas. The object is held weakly: a layout kept past the frame's
// end may name destroyed objects, which then read as null.
struct UiElement {
    Ref<SceneObject> object;
    Rect rect;
    float scale = 1.0f;
    int layer = 0; // the sortingOrder of its nearest Canvas
};

// Elements of a layer above this one draw over the overlay's HUD marks; the rest under them.
inline constexpr int OverlayLayer = 0;

// Lays out every active object with an enabled UiRect, in drawing order: by canvas layer (sortingOrder),
// then depth first through the scene's roots, a parent before its children, earlier siblings before later
// ones. Later elements lie on top, for drawing and for input alike.
// Inactive objects (hidden panels) are skipped together with everything below them.
void layoutScene(const Scene& scene, int screenWidth, int screenHeight, std::vector<UiElement>& out);

} // namespace engine
