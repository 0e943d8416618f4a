#include "platform/render/LineRenderer.h"

#include "platform/reflect/Reflector.h"

#include <algorithm>

namespace engine {

void LineRenderer::setPosition(int i, const Vector3& p) {
    if (i < 0) return;
    if (i >= positionCount()) positions.resize(static_cast<std::size_t>(i) + 1, p);
    positions[static_cast<std::size_t>(i)] = p;
}

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::reflect(Reflector& r) {
    r.field("positions", positions);
    r.field("width", width);
    r.field("startColor", startColor);
    r.field("endColor", endColor);
}

} // namespace engine
