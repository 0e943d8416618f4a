#pragma once

namespace engine {

// The size of the drawing surface in pixels. Headless runs keep the default; the window sets it when it opens
// and on every resize.
class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below one pixel are raised to one so that aspect ratios stay finite.
    static void setSize(int w, int h);
};

} // namespace engine
