/*
 * Turns laid-out widgets into a flat list of shapes to draw. paintWidgets goes through the
 * elements in layout order and appends each one's graphic before its text; the focus ring, help
 * box and screen fade are separate calls that append to a list in the same way. Sizes from widget
 * and style settings are multiplied by the canvas scale here, so shapes carry screen pixels. The
 * two fill functions work in a unit square instead, with y down.
 */
#include "platform/ui/UiPaint.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Lowers the alpha alone, so a greyed-out widget keeps its hue.
Color faded(Color c, bool dim) {
    if (dim) c.a *= uistyle::DisabledAlpha;
    return c;
}

// Takes rounding and border in screen pixels, so callers apply the scale first.
UiShape panel(const Rect& r, Color fill, float rounding, float border, Color borderColor) {
    UiShape s;
    s.kind = UiShape::Kind::Panel;
    s.rect = r;
    s.color = fill;
    s.rounding = rounding;
    s.borderWidth = border;
    s.borderColor = borderColor;
    return s;
}

// Whether the object, or the widget it belongs to (its parent), is a button that is not interactable.
bool underDisabledButton(const SceneObject& o) {
    // Runs at most twice, for the object and then its parent; a disabled button further up does
    // not count.
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (const Button* b = p->getComponent<Button>(); b && b->enabled() && !b->interactable) return true;
        if (p != &o) break; // only the direct parent: a label inside its button
    }
    return false;
}

// Gives a Panel for a full image without a texture, and an Image shape for a textured or partly
// filled one, since panel() sets no fill fields.
void paintImage(const Image& image, const UiElement& e, const Button* button, std::vector<UiShape>& out) {
    Color c = image.color;
    if (button) {
        // Shading leaves the alpha as it is; the fade for a disabled button is applied on top.
        if (button->pressed())
            c = Color(c.r * uistyle::PressedShade, c.g * uistyle::PressedShade, c.b * uistyle::PressedShade,
                      c.a);
        c = faded(c, !button->interactable);
    }
    // A sprite name the library does not find counts as no texture, so the image falls back to its
    // plain colour.
    const bool textured = !image.sprite.empty() && TextureLibrary::instance().find(image.sprite);
    if (!textured && image.fillAmount() >= 1.0f) {
        // A negative rounding selects the style's default. Otherwise it is capped at half the
        // shorter side: 16 on a 40 by 20 rectangle at scale 1 becomes 10.
        const float rounding = image.rounding >= 0.0f ? std::min(image.rounding * e.scale,
                                                                 0.5f * std::min(e.rect.width, e.rect.height))
                                                      : uistyle::Rounding * e.scale;
        Color outline = image.outlineColor;
        if (button) outline = faded(outline, !button->interactable);
        out.push_back(panel(e.rect, c, rounding, image.outlineWidth * e.scale, outline));
        return;
    }
    UiShape s;
    s.kind = UiShape::Kind::Image;
    s.rect = e.rect;
    s.color = c;
    s.texture = textured ? image.sprite : std::string();
    s.fillMethod = image.fillMethod;
    s.fillAmount = image.fillAmount();
    out.push_back(std::move(s));
}

void paintButton(const Button& b, const UiElement& e, std::vector<UiShape>& out) {
    const Color fill = b.pressed() ? uistyle::PanelPressed : uistyle::PanelFill;
    out.push_back(panel(e.rect, faded(fill, !b.interactable), uistyle::Rounding * e.scale,
                        uistyle::BorderWidth * e.scale, faded(uistyle::Border, !b.interactable)));
}

void paintToggle(const Toggle& t, const UiElement& e, std::vector<UiShape>& out) {
    const float side = std::min(e.rect.width, e.rect.height);
    // A square at the left end, centred in height: a 200 by 40 widget gets a 40 by 40 box.
    const Rect box(e.rect.x, e.rect.y + (e.rect.height - side) * 0.5f, side, side);
    const bool dim = !t.interactable;
    out.push_back(panel(box, faded(uistyle::PanelFill, dim), side * 0.2f, uistyle::BorderWidth * e.scale,
                        faded(uistyle::Border, dim)));
    if (t.isOn()) {
        // The mark keeps the same margin on all sides: a side of 50 gives an inset of 11 and a
        // mark of 28.
        const float inset = side * 0.22f;
        const Rect mark(box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset);
        out.push_back(panel(mark, faded(uistyle::Accent, dim), side * 0.12f, 0.0f, Color::clear()));
    }
}

void paintSlider(const Slider& s, const UiElement& e, std::vector<UiShape>& out) {
    const Rect& r = e.rect;
    const float rounding = std::min(uistyle::Rounding * e.scale, r.height * 0.5f);
    out.push_back(panel(r, uistyle::PanelFill, rounding, uistyle::BorderWidth * e.scale, uistyle::Border));
    const float t = s.normalizedValue();
    // Skipped at zero, where the filled part would have no width.
    if (t > 0.0f)
        out.push_back(
            panel(Rect(r.x, r.y, r.width * t, r.height), s.fillColor, rounding, 0.0f, Color::clear()));
    if (s.interactable) {
        // The knob is centred on the end of the fill and taller than the bar: on a height of 20 it
        // is 24 across, standing out 2 above and below. At either end of the range half of it lies
        // past the bar.
        const float d = r.height * 1.2f;
        const Rect knob(r.x + r.width * t - d * 0.5f, r.y + (r.height - d) * 0.5f, d, d);
        out.push_back(panel(knob, uistyle::Handle, d * 0.5f, 0.0f, Color::clear()));
    }
}

void paintText(const Text& text, const UiElement& e, std::vector<UiShape>& out) {
    if (text.text().empty()) return;
    UiShape s;
    s.kind = UiShape::Kind::Text;
    s.rect = e.rect;
    // A label on or directly inside a disabled button fades with it. The object is read without a
    // null check because paintWidgets has already skipped destroyed ones.
    s.color = faded(text.color, underDisabledButton(*e.object.get()));
    s.text = text.text();
    s.fontSize = static_cast<float>(text.fontSize) * e.scale;
    s.alignment = text.alignment;
    s.fit = text.fit;
    out.push_back(std::move(s));
}

} // namespace

void paintWidgets(const std::vector<UiElement>& elements, std::vector<UiShape>& out) {
    for (const UiElement& e : elements) {
        const SceneObject* o = e.object.get();
        if (!o) continue;
        const Button* button = o->getComponent<Button>();
        // A switched-off Button component is treated as absent, so it neither draws a panel nor
        // tints the image.
        if (button && !button->enabled()) button = nullptr;
        const Image* image = o->getComponent<Image>();
        if (image && image->enabled())
            paintImage(*image, e, button, out); // a button with an image shows it as its graphic
        else if (button)
            paintButton(*button, e, out);
        if (const Toggle* t = o->getComponent<Toggle>(); t && t->enabled()) paintToggle(*t, e, out);
        if (const Slider* s = o->getComponent<Slider>(); s && s->enabled()) paintSlider(*s, e, out);
        // Last, so that text on the same object as a graphic comes after it in the list.
        if (const Text* t = o->getComponent<Text>(); t && t->enabled()) paintText(*t, e, out);
    }
}

void paintFocusRing(const Rect& w, float scale, std::vector<UiShape>& out, float widgetRounding) {
    const float gap = uistyle::FocusRingGap * scale;
    const Rect r(w.x - gap, w.y - gap, w.width + 2 * gap, w.height + 2 * gap);
    // Unscaled, like the style's values; a negative argument means the default.
    const float inner = widgetRounding >= 0.0f ? widgetRounding : uistyle::Rounding;
    // The ring lies a gap outside the widget, so its radius grows by that gap to keep the corners
    // concentric.
    const float rounding =
        std::min((inner + uistyle::FocusRingGap) * scale, 0.5f * std::min(r.width, r.height));
    out.push_back(panel(r, Color::clear(), rounding, uistyle::FocusRingWidth * scale, uistyle::FocusRing));
}

void paintHelp(const std::vector<std::string>& lines, int screenWidth, int screenHeight,
               std::vector<UiShape>& out) {
    if (lines.empty()) return;
    // Sized for the 720-pixel reference height, like the widgets matched by height.
    const float scale = static_cast<float>(screenHeight) / 720.0f;
    const float lineHeight = 26.0f * scale;
    const float pad = 24.0f * scale;
    // On a 720-pixel-high screen the box is 640 wide, but a screen 600 wide leaves 600 - 48 = 552.
    const float width = std::min(static_cast<float>(screenWidth) - 2 * pad, 640.0f * scale);
    // Ten lines at the reference height make 260 + 48 = 308.
    const float height = lineHeight * static_cast<float>(lines.size()) + 2 * pad;
    const Rect box((static_cast<float>(screenWidth) - width) * 0.5f,
                   (static_cast<float>(screenHeight) - height) * 0.5f, width, height);
    out.push_back(panel(box, uistyle::PanelFill, uistyle::Rounding * scale, uistyle::BorderWidth * scale,
                        uistyle::Border));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        UiShape s;
        s.kind = UiShape::Kind::Text;
        s.rect = Rect(box.x + pad, box.y + pad + lineHeight * static_cast<float>(i), box.width - 2 * pad,
                      lineHeight);
        s.color = uistyle::HelpText;
        s.text = lines[i];
        s.fontSize = 20.0f * scale;
        s.alignment = TextAnchor::MiddleLeft;
        out.push_back(std::move(s));
    }
}

// Outlines the filled part of a clock-like sweep: centre, top middle, the corners passed, then the
// end point. An amount of 0.5 gives the centre, (0.5, 0), (1, 0), (1, 1) and (0.5, 1).
std::vector<Vector2> radialFillPolygon(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    // Angles clockwise on screen from straight up; with y down, up is (0, -1).
    auto onSquare = [](double angle) {
        const double dx = std::sin(angle), dy = -std::cos(angle);
        // Stretches the direction until its longer component is 0.5, which lands on the square's
        // edge: at 45 degrees both become 0.5, giving the corner (1, 0).
        const double k = 0.5 / std::max(std::abs(dx), std::abs(dy));
        return Vector2(static_cast<float>(0.5 + dx * k), static_cast<float>(0.5 + dy * k));
    };
    const double twoPi = 2.0 * std::numbers::pi;
    const double end = twoPi * amount;
    std::vector<Vector2> poly{{0.5f, 0.5f}, {0.5f, 0.0f}};
    // The square's corners lie at 45, 135, 225 and 315 degrees.
    for (int corner = 0; corner < 4; ++corner) {
        const double a = twoPi * (0.125 + 0.25 * corner);
        // A corner exactly at the end is left to the push after the loop, which would otherwise
        // repeat it.
        if (a >= end) break;
        poly.push_back(onSquare(a));
    }
    poly.push_back(onSquare(end));
    return poly;
}

Rect linearFillRect(FillMethod method, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Grows from the bottom: 0.25 starts at y 0.75 with a height of 0.25. Other methods grow from
    // the left.
    if (method == FillMethod::Vertical) return Rect(0.0f, 1.0f - amount, 1.0f, amount);
    return Rect(0.0f, 0.0f, amount, 1.0f);
}

// Append this after the shapes it should cover; a fully transparent fade adds nothing.
void paintFade(Color fade, int screenWidth, int screenHeight, std::vector<UiShape>& out) {
    if (fade.a <= 0.0f) return;
    UiShape& s = out.emplace_back();
    s.kind = UiShape::Kind::Panel;
    s.rect = Rect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    s.color = fade;
}

} // namespace engine
