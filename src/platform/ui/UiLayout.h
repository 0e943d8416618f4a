#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Rect.h"

#include <cstdint>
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

// The same layout, walking only the roots whose trees hold a UiRect: the rest of a stage (scenery, aircraft,
// rounds, thousands of objects) holds no widget. The roots are found again only when the scene's tree shape
// (Scene::treeShape) changed, which a UiRect added or moved, or a tree re-parented, does.
class UiLayoutCache {
public:
    void layout(const Scene& scene, int screenWidth, int screenHeight, std::vector<UiElement>& out);

private:
    std::uint64_t shape_ = 0; // no scene's shape is 0
    std::vector<Ref<SceneObject>> roots_;
};

} // namespace engine
