#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <vector>

namespace engine {

// One thing the widgets draw, in GUI pixels (origin top-left, y down). The GL layer turns these into
// triangles; tests read them.
struct UiShape {
    enum class Kind {
        Panel, // a rounded rectangle in `color`, with an optional border
        Image, // `texture` (empty: solid colour) tinted by `color`, cut to `fillAmount` by `fillMethod`
        Text   // `text` at `fontSize` pixels, placed in `rect` by `alignment`; smaller when `fit` needs it
    };

    Kind kind = Kind::Panel;
    Rect rect;
    Color color = Color::white();
    float rounding = 0.0f;
    float borderWidth = 0.0f;
    Color borderColor = Color::clear();
    std::string texture;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool fit = false; // text: no wider than `rect`
};

// The look of the HUD widgets: dark translucent rounded panels, light text, bars filled in colour, buttons
// brighter while pressed and faded when not interactable (their Text children fade with them).
namespace uistyle {
constexpr Color PanelFill{0.06f, 0.08f, 0.12f, 0.72f};
constexpr Color PanelPressed{0.22f, 0.28f, 0.38f, 0.86f};
constexpr Color Border{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color Handle{0.92f, 0.95f, 1.0f, 1.0f};
constexpr Color Accent{0.35f, 0.85f, 0.45f, 1.0f};
constexpr Color HelpText{0.92f, 0.95f, 1.0f, 1.0f};
constexpr float Rounding = 10.0f;   // reference pixels
constexpr float BorderWidth = 2.0f; // reference pixels
constexpr float DisabledAlpha = 0.45f;
constexpr float PressedShade = 0.75f;
constexpr Color FocusRing{0.45f, 0.9f, 1.0f, 1.0f};
constexpr float FocusRingWidth = 4.0f; // reference pixels
constexpr float FocusRingGap = 5.0f;   // reference pixels outside the widget
} // namespace uistyle

// Appends the shapes of the laid-out widgets, in their order.
void paintWidgets(const std::vector<UiElement>& elements, std::vector<UiShape>& out);

// The keyboard focus: a bright ring just outside the focused widget's rectangle, following its corners
// (`widgetRounding` in reference pixels; negative for the style's).
void paintFocusRing(const Rect& widget, float scale, std::vector<UiShape>& out, float widgetRounding = -1.0f);

// Appends the help panel: the lines centred on a screen of that size, one under another.
void paintHelp(const std::vector<std::string>& lines, int screenWidth, int screenHeight,
               std::vector<UiShape>& out);

// The visible part of a radially filled unit square (0, 0 top-left, 1, 1 bottom-right), swept clockwise from
// twelve o'clock by `amount` of a full turn: a polygon whose first point is the centre, fanned from there. An
// empty list for nothing visible.
std::vector<Vector2> radialFillPolygon(float amount);

// The scene change's fade: one square-cornered panel over the whole screen in the fade colour, drawn over
// everything else; nothing while the colour is fully transparent.
void paintFade(Color fade, int screenWidth, int screenHeight, std::vector<UiShape>& out);

// The part of a unit rectangle shown at `amount` by a horizontal (from the left) or vertical (from the
// bottom) fill, in the same unit coordinates.
Rect linearFillRect(FillMethod method, float amount);

} // namespace engine
