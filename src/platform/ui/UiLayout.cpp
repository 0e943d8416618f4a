/*
 * Flattens a scene's object tree into screen rectangles in drawing order. layoutScene starts from
 * every root, UiLayoutCache from a remembered list; both then use layoutObject for the walk and
 * sortByLayer for the order.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {

// parent, scale and layer are by-value copies, so what an object changes reaches its children but
// not its siblings.
void layoutObject(SceneObject& o, Rect parent, float scale, int layer, const Rect& screen,
                  std::vector<UiElement>& out) {
    if (!o.activeInHierarchy() || o.pendingDestroy()) return;
    if (const Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) {
        // A nested canvas starts again from the whole screen, not from the rectangle around it.
        parent = screen;
        scale = c->scaleFor(static_cast<int>(screen.width), static_cast<int>(screen.height));
        layer = c->sortingOrder;
    }
    if (UiRect* r = o.getComponent<UiRect>(); r && r->enabled()) {
        // From here parent is this object's own rectangle; an object without a UiRect hands its
        // parent's on unchanged.
        parent = r->resolve(parent, scale);
        out.push_back(UiElement{Ref<SceneObject>(o), parent, scale, layer});
    }
    for (Transform* child : o.transform().children())
        layoutObject(child->object(), parent, scale, layer, screen, out);
}

void sortByLayer(std::vector<UiElement>& out) {
    // Must be stable: equal layers keep the walk's order, which puts a parent before its children.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiElement& a, const UiElement& b) { return a.layer < b.layer; });
}

} // namespace

void layoutScene(const Scene& scene, int screenWidth, int screenHeight, std::vector<UiElement>& out) {
    out.clear();
    const Rect screen(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    for (const auto& o : scene.objects())
        if (!o->parent()) layoutObject(*o, screen, 1.0f, 0, screen, out);
    sortByLayer(out);
}

void UiLayoutCache::layout(const Scene& scene, int screenWidth, int screenHeight,
                           std::vector<UiElement>& out) {
    if (scene.treeShape() != shape_) {
        shape_ = scene.treeShape();
        roots_.clear();
        // Every root above a UiRect, inactive ones and those on their way out included: a tree skipped here
        // must give no element, and one walked for nothing gives none.
        std::unordered_set<const SceneObject*> marked;
        for (const auto& o : scene.objects())
            if (o->getComponent<UiRect>()) marked.insert(&o->transform().root().object());
        // Walks the objects again instead of the set, whose order is arbitrary, so roots keep the
        // scene's order.
        for (const auto& o : scene.objects())
            if (!o->parent() && marked.count(o.get())) roots_.emplace_back(o.get());
    }
    out.clear();
    const Rect screen(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // The list can be older than this frame: a destroyed root reads as null and is passed over.
    for (const Ref<SceneObject>& ref : roots_)
        if (SceneObject* root = ref.get(); root && !root->parent())
            layoutObject(*root, screen, 1.0f, 0, screen, out);
    sortByLayer(out);
}

} // namespace engine
