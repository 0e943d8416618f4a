#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace engine {

// A polyline through world positions, drawn as a camera-facing ribbon (laser beams, guide lines).
class LineRenderer : public Component {
    VOLANTIS_COMPONENT(LineRenderer)
public:
    std::vector<Vector3> positions; // world
    float width = 0.5f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    // Grows the list when i is past its end.
    void setPosition(int i, const Vector3& p);
    void setPositionCount(int count);
    int positionCount() const { return static_cast<int>(positions.size()); }

    void reflect(Reflector& r) override;
};

} // namespace engine
