/*
 * Edits the point list of a line and exposes its fields for reflection. Negative indices are
 * ignored and negative counts empty the list.
 */
#include "platform/render/LineRenderer.h"

#include "platform/reflect/Reflector.h"

#include <algorithm>

namespace engine {

void LineRenderer::setPosition(int i, const Vector3& p) {
    if (i < 0) return;
    // Fills any gap with p too: index 4 on a two-point line sets points 2, 3 and 4.
    if (i >= positionCount()) positions.resize(static_cast<std::size_t>(i) + 1, p);
    positions[static_cast<std::size_t>(i)] = p;
}

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::reflect(Reflector& r) {
    r.field("positions", positions).help("Points of the line, world positions");
    r.field("width", width).help("Ribbon width");
    r.field("startColor", startColor).help("Colour at the first point");
    r.field("endColor", endColor).help("Colour at the last point");
}

} // namespace engine
