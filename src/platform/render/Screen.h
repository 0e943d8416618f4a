#pragma once

namespace engine {

// The size of the drawing surface in pixels, as the running engine holds it (Engine::screenWidth()): each
// engine starts at the default, the window sets it when it opens and on every resize. These read and set
// the size of the engine made last of those alive. Set while no engine is alive (a window opened first),
// the size is where the next engine starts.
class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below one pixel are raised to one so that aspect ratios stay finite.
    static void setSize(int w, int h);

    // The player's interface size on top of the canvases' own scaling to the screen (1 = as designed);
    // kept within 0.5 .. 3.
    static float uiScale();
    static void setUiScale(float scale);
};

} // namespace engine
