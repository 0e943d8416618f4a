#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

// Lays its object's children out in rows, left to right and top to bottom, centred in the object's
// rectangle: each child's UiRect gets the cell size and its place. Children without a UiRect are skipped.
class GridLayout : public engine::Component {
    VOLANTIS_COMPONENT(GridLayout)
public:
    int columns = 4;
    engine::Vector2 cellSize{140.0f, 150.0f};
    engine::Vector2 spacing{16.0f, 16.0f};

    void reflect(engine::Reflector& r) override;
    void update() override;
    // Places the children now.
    void arrange();
};
