/*
 * Builds the overlay's list of draw commands and the affine maps that place them. Drawing calls
 * end in record(), which copies the current transform, tint, alignment and screen-only flag into
 * the command, so a later state change affects only later commands. Rotations and scalings are
 * composed onto the current transform, and a stack saves and restores it together with the tint.
 * reset() clears all of this before a pass records anything.
 */
#include "platform/ui/Overlay.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <numbers>

namespace engine {

GuiTransform GuiTransform::rotation(float degrees, Vector2 pivot) {
    // With y pointing down, the usual counter-clockwise matrix turns clockwise on screen.
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(rad));
    const float s = static_cast<float>(std::sin(rad));
    GuiTransform t;
    // The offsets in m[2] and m[5] make the pivot map to itself. Turning 90 degrees about (10, 0)
    // gives offsets 10 and -10, so (20, 0) lands on (10, 10), below the pivot.
    t.m[0] = c;
    t.m[1] = -s;
    t.m[2] = pivot.x - c * pivot.x + s * pivot.y;
    t.m[3] = s;
    t.m[4] = c;
    t.m[5] = pivot.y - s * pivot.x - c * pivot.y;
    return t;
}

GuiTransform GuiTransform::scaling(float factor, Vector2 pivot) {
    GuiTransform t;
    t.m[0] = factor;
    // Keeps the pivot fixed: factor 2 about x = 100 gives offset -100, so 100 stays and 110 moves
    // to 120.
    t.m[2] = pivot.x * (1.0f - factor);
    t.m[4] = factor;
    t.m[5] = pivot.y * (1.0f - factor);
    return t;
}

GuiTransform GuiTransform::after(const GuiTransform& f) const {
    GuiTransform t;
    t.m[0] = m[0] * f.m[0] + m[1] * f.m[3];
    t.m[1] = m[0] * f.m[1] + m[1] * f.m[4];
    // The first map's offset passes through this map's 2x2 part before this map's own offset is
    // added, so swapping the two maps generally gives another result.
    t.m[2] = m[0] * f.m[2] + m[1] * f.m[5] + m[2];
    t.m[3] = m[3] * f.m[0] + m[4] * f.m[3];
    t.m[4] = m[3] * f.m[1] + m[4] * f.m[4];
    t.m[5] = m[3] * f.m[2] + m[4] * f.m[5] + m[5];
    return t;
}

bool GuiTransform::isIdentity() const {
    return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 0 && m[4] == 1 && m[5] == 0;
}

GuiTransform OverlayCommand::transform() const {
    GuiTransform t;
    for (int i = 0; i < 6; ++i) t.m[i] = m[i];
    return t;
}

std::array<Vector2, 4> OverlayCommand::corners() const {
    const GuiTransform t = transform();
    return {t.apply({rect.xMin(), rect.yMin()}), t.apply({rect.xMax(), rect.yMin()}),
            t.apply({rect.xMax(), rect.yMax()}), t.apply({rect.xMin(), rect.yMax()})};
}

Overlay::Overlay(Engine&) {}

Overlay& Overlay::of(Engine& engine) { return engine.system<Overlay>(); }

void Overlay::drawTexture(const Rect& guiRect, std::string_view texture) {
    drawTexture(guiRect, texture, Rect(0, 0, 1, 1));
}

void Overlay::drawTexture(const Rect& guiRect, std::string_view texture, const Rect& uv) {
    // Game code draws whatever its fields name; an unset or unknown image is simply skipped.
    if (texture.empty() || !TextureLibrary::instance().find(texture)) return;
    record(OverlayCommand::Kind::Texture, guiRect, uv, texture, {});
}

void Overlay::drawLabel(const Rect& guiRect, std::string_view text) {
    record(OverlayCommand::Kind::Label, guiRect, Rect(0, 0, 1, 1), {}, text);
}

void Overlay::record(OverlayCommand::Kind kind, const Rect& rect, const Rect& uv, std::string_view texture,
                     std::string_view text) {
    OverlayCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.uv = uv;
    c.texture = texture;
    c.text = text;
    c.alignment = alignment_;
    c.tint = tint_;
    c.screenOnly = screenOnly_;
    for (int i = 0; i < 6; ++i) c.m[i] = transform_.m[i];
}

// The new turn is applied after the current transform, so the pivot is a point on the final
// screen, not in the already transformed space.
void Overlay::rotateAroundPivot(float degrees, const Vector2& pivot) {
    transform_ = GuiTransform::rotation(degrees, pivot).after(transform_);
}

void Overlay::scaleMarks(const Vector2& pivot) {
    const float factor = Screen::uiScale();
    if (factor != 1.0f) transform_ = GuiTransform::scaling(factor, pivot).after(transform_);
}

Vector2 Overlay::anchorOf(const Rect& rect, float screenWidth, float screenHeight) {
    const auto along = [](float lo, float hi, float size) {
        const float middle = (lo + hi) * 0.5f;
        // On a 1200-pixel-wide screen, a panel from 20 to 220 has its middle at 120, below 400,
        // and anchors at 20; one from 900 to 1180 anchors at 1180; one from 500 to 700 anchors at
        // 600.
        return middle < size / 3.0f ? lo : middle > size * 2.0f / 3.0f ? hi : middle;
    };
    return {along(rect.xMin(), rect.xMax(), screenWidth), along(rect.yMin(), rect.yMax(), screenHeight)};
}

// Alignment and the screen-only flag are not saved, so a caller that changes them must put them
// back itself.
void Overlay::pushTransform() { stack_.push_back(Saved{transform_, tint_}); }

void Overlay::popTransform() {
    if (stack_.empty()) {
        if (!reportedPop_) Log::line("Overlay: popTransform without a matching pushTransform");
        // reset() leaves this flag alone, so the message appears once per overlay, not once per
        // frame.
        reportedPop_ = true;
        return;
    }
    transform_ = stack_.back().transform;
    tint_ = stack_.back().tint;
    stack_.pop_back();
}

void Overlay::reset() {
    commands_.clear();
    // Drops pushes left unmatched, so they can't carry over into the next pass.
    stack_.clear();
    transform_ = GuiTransform::identity();
    tint_ = Color::white();
    alignment_ = TextAnchor::UpperLeft;
    screenOnly_ = false;
}

int Overlay::textureWidth(std::string_view texture) {
    if (texture.empty()) return 0;
    auto t = TextureLibrary::instance().find(texture);
    return t ? t->width : 0;
}

int Overlay::textureHeight(std::string_view texture) {
    if (texture.empty()) return 0;
    auto t = TextureLibrary::instance().find(texture);
    return t ? t->height : 0;
}

} // namespace engine
