#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <string_view>

namespace engine {

class Engine;
class InputMapping;
class Overlay;
struct InputSource;

// What the desktop's full-screen pages (the controls, the desktop settings) share: a centred panel of equal
// rows laid out for a 720-pixel-high screen and scaled to the real one, the keys that move along them, the
// row a click lands on, and the panel's drawing.
struct PagePanel {
    float width = 640.0f;    // at the reference height
    float rowHeight = 34.0f; // at the reference height
    float top = 80.0f;       // from the panel's top to its first row
    float footer = 56.0f;    // below the last row
    int rows = 1;

    static float scaleFor(int screenHeight);
    Rect panel(int screenWidth, int screenHeight) const;
    Rect row(int row, int screenWidth, int screenHeight) const;
    // The row under a touch that began this frame (GUI pixels in `at`), or -1.
    int touchedRow(Engine& engine, Vector2& at) const;

    // The screen dimmed, the panel with its rule along the top, and its title.
    void drawFrame(Overlay& gui, int w, int h, std::string_view title, Color titleColour) const;
    // A row's background: the selected one lit, every other one faintly.
    void drawRow(Overlay& gui, int row, bool selected, int w, int h) const;
    // The line of key help at the panel's foot.
    void drawFooter(Overlay& gui, std::string_view text, int w, int h) const;
};

// What a key or pad button means on a page. The keys are fixed, so a page can always be left: Up / Down
// (W / S, the d-pad) choose a row, Left / Right (A / D, the d-pad) change its value, Enter or Space (Pad A)
// use it, R (Pad Y) resets, Escape (Pad B, Start) goes back.
enum class PageKey { None, Up, Down, Left, Right, Use, Reset, Back };
PageKey pageKey(const InputSource& source);
// The row Up or Down moves to, round the ends; other keys leave it.
int moveRow(int selected, PageKey key, int rows);

// The desktop's input mapping, when the program has one.
InputMapping* desktopMapping(Engine& engine);

// Holds the game while a page is up: pauses it (the time scale it had comes back on release), rests the
// flight mapping, and takes the keys and touches from the menus below (UiFocus::holdKeys), so no arrow,
// Enter or click reaches a widget under the page.
class PageHold {
public:
    void set(Engine& engine, const void* owner, bool on);
    bool held() const { return held_; }

private:
    bool held_ = false;
    float pausedScale_ = 1.0f;
};

} // namespace engine
