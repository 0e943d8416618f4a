/*
 * Draws the wheel in three layers: the turned picture, the labels, then the pointer over them. The
 * picture and the labels share one angle and one centre, taken from the object's rotation and its
 * UiRect, so they stay together while the wheel turns. The pointer is drawn after the last
 * transform is popped and so stays upright.
 */
#include "rewards/WheelFace.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

void WheelFace::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("sprite", sprite).help("Texture of the wheel");
    r.field("pointer", pointer).help("Texture of the fixed pointer at the top");
    r.field("labels", labels).help("Sector labels, clockwise from twelve o'clock");
    r.field("labelRadius", labelRadius).help("Labels sit at this share of the wheel's radius");
}

void WheelFace::onGui() {
    const auto* rect = object().getComponent<engine::UiRect>();
    if (!rect) return;
    const engine::Rect area = rect->screenRect();
    const float size = std::min(area.width, area.height);
    const engine::Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    // The largest square that fits the rectangle, centred in it: an area of 300 by 200 gives a
    // wheel of 200 with 50 free on either side.
    const engine::Rect wheel(centre.x - size * 0.5f, centre.y - size * 0.5f, size, size);
    const float turn = -transform().localEulerAngles().z; // the overlay turns clockwise for positive angles
    engine::Overlay& overlay = engine::Overlay::of(engine());
    overlay.pushTransform();
    overlay.rotateAroundPivot(turn, centre);
    overlay.drawTexture(wheel, sprite);
    overlay.popTransform();
    // The empty check avoids a division by zero.
    const float step = labels.empty() ? 0.0f : 360.0f / static_cast<float>(labels.size());
    const float r = size * 0.5f * labelRadius;
    overlay.pushTransform();
    overlay.setLabelAlignment(engine::TextAnchor::MiddleCenter);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        overlay.pushTransform();
        // Each label is drawn at twelve o'clock and the overlay is turned under it. With 8 labels
        // the step is 45 degrees, so label 2 lands at 90, three o'clock on an unturned wheel.
        overlay.rotateAroundPivot(turn + step * static_cast<float>(i), centre);
        // The wheel follows its rectangle, which the interface size already scaled; its labels grow with it.
        overlay.scaleMarks(overlay.transform().apply({centre.x, centre.y - r}));
        overlay.drawLabel(engine::Rect(centre.x - 40.0f, centre.y - r - 14.0f, 80.0f, 28.0f), labels[i]);
        overlay.popTransform();
    }
    // The alignment is put back by hand here, apart from the transform pops.
    overlay.setLabelAlignment(engine::TextAnchor::UpperLeft);
    overlay.popTransform();
    // For a wheel of 200 the pointer is 32 wide and 38.4 high. It starts 14.4 above the wheel's
    // top edge, so its lower 24 overlap the wheel.
    const float pw = size * 0.16f;
    overlay.drawTexture(engine::Rect(centre.x - pw * 0.5f, wheel.y - pw * 0.45f, pw, pw * 1.2f), pointer);
}
