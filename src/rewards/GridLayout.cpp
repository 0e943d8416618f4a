/*
 * Recomputes the layout every frame, so showing, hiding or adding a child moves the others without
 * a call. Inactive children take no cell.
 */
#include "rewards/GridLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

void GridLayout::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("columns", columns).help("Cells per row");
    r.field("cellSize", cellSize).help("Size of a cell, reference pixels");
    r.field("spacing", spacing).help("Gap between cells, reference pixels");
}

void GridLayout::update() { arrange(); }

void GridLayout::arrange() {
    std::vector<engine::UiRect*> cells;
    for (engine::Transform* child : object().transform().children())
        if (child->object().activeSelf())
            if (auto* rect = child->object().getComponent<engine::UiRect>()) cells.push_back(rect);
    if (cells.empty()) return;
    // The divisions below need at least one column, so zero or less counts as one.
    const int cols = std::max(1, columns);
    const int n = static_cast<int>(cells.size());
    // Rounds up: 9 cells in 4 columns give (9 + 3) / 4 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    for (int i = 0; i < n; ++i) {
        const int row = i / cols, col = i % cols;
        // A short last row is centred by its own count: with a step of 156, four cells sit at
        // -234, -78, 78 and 234, but three at -156, 0 and 156.
        const int inRow = std::min(cols, n - row * cols);
        engine::UiRect& rect = *cells[static_cast<std::size_t>(i)];
        rect.anchor = engine::UiAnchor::MiddleCenter;
        rect.pivot = {0.5f, 0.5f};
        rect.size = cellSize;
        rect.position = {(static_cast<float>(col) - (inRow - 1) * 0.5f) * stepX,
                         (static_cast<float>(row) - (rows - 1) * 0.5f) * stepY};
    }
}
