/*
 * Places a widget by mapping its anchor, pivot, position and size onto a parent rectangle, and
 * repeats that step down the object tree to get screen pixels. Settings are in reference pixels
 * and are multiplied by the canvas scale on use, while the parent rectangle is already in screen
 * pixels. Results are computed afresh on every call, with nothing cached.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

#include <vector>

namespace engine {

Vector2 UiRect::anchorPoint(UiAnchor a) {
    switch (a) {
    case UiAnchor::UpperLeft: return {0.0f, 0.0f};
    case UiAnchor::UpperCenter: return {0.5f, 0.0f};
    case UiAnchor::UpperRight: return {1.0f, 0.0f};
    case UiAnchor::MiddleLeft: return {0.0f, 0.5f};
    case UiAnchor::MiddleCenter: return {0.5f, 0.5f};
    case UiAnchor::MiddleRight: return {1.0f, 0.5f};
    case UiAnchor::LowerLeft: return {0.0f, 1.0f};
    case UiAnchor::LowerCenter: return {0.5f, 1.0f};
    case UiAnchor::LowerRight: return {1.0f, 1.0f};
    case UiAnchor::Stretch: return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

Rect UiRect::resolve(const Rect& parent, float scale) const {
    if (anchor == UiAnchor::Stretch) {
        // Growth is split evenly over both sides: size (-20, -20) at scale 1 in an 800x600 parent
        // gives (10, 10, 780, 580). The pivot plays no part here.
        const Vector2 grow = size * scale;
        return Rect(parent.x - grow.x * 0.5f + position.x * scale,
                    parent.y - grow.y * 0.5f + position.y * scale, parent.width + grow.x,
                    parent.height + grow.y);
    }
    // For LowerRight, pivot (1, 1), position (-10, -10) and size (100, 50) at scale 2 in an
    // 800x600 parent, the pivot lands at (780, 580) and the result is (580, 480, 200, 100).
    const Vector2 a = anchorPoint(anchor);
    const Vector2 at{parent.x + parent.width * a.x + position.x * scale,
                     parent.y + parent.height * a.y + position.y * scale};
    const Vector2 s = size * scale;
    return Rect(at.x - s.x * pivot.x, at.y - s.y * pivot.y, s.x, s.y);
}

Rect UiRect::screenRect() const {
    // Up to the nearest canvas (or the root), then back down applying each UiRect on the way.
    std::vector<const UiRect*> chain;
    // Stays 1 when no enabled canvas is found on the way up.
    float scale = 1.0f;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        // Collected before the canvas check, so a UiRect on the canvas object itself still takes
        // part.
        if (const UiRect* r = o->getComponent<UiRect>(); r && r->enabled()) chain.push_back(r);
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) {
            scale = c->scale();
            break;
        }
    }
    Rect rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->resolve(rect, scale);
    return rect;
}

void UiRect::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("anchor", anchor).help("Point of the parent's rectangle it hangs from; Stretch fills it");
    r.field("pivot", pivot).help("Point of the widget placed at the anchor: 0,0 top-left, 1,1 bottom-right");
    r.field("position", position).help("Moves the pivot away from the anchor, reference pixels");
    r.field("size", size).help("Width and height, reference pixels; with Stretch, growth of the parent's");
}

} // namespace engine
