/*
 * Edits the point list of a line and exposes it, with width and colours, to reflection.
 */
#include "platform/render/LineRenderer.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void LineRenderer::setPosition(int i, const Vector3& p) {
    if (i < 0) return;
    // With 2 points, index 5 grows the list to 6.
    if (i >= positionCount()) positions.resize(static_cast<std::size_t>(i) + 1);
    positions[static_cast<std::size_t>(i)] = p;
}

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the list; cast directly, it would become a huge size.
    positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

void LineRenderer::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("positions", positions);
    r.field("width", width);
    r.field("startColor", startColor);
    r.field("endColor", endColor);
}

} // namespace engine
