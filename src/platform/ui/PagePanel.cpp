/*
 * Lays out a centred panel of rows, finds the row a touch lands on, draws the panel's parts and
 * turns raw input into page actions. Drawing and hit testing both take their rectangles from
 * panel() and row(), so what is drawn and what can be clicked stay aligned at any screen size.
 * pageKey() gives the action that moveRow() turns into a new selection. PageHold pauses the game
 * and diverts input for as long as a page holds it.
 */
#include "platform/ui/PagePanel.h"

#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

namespace {

constexpr float RefHeight = 720.0f;

// The kind is checked first because key and pad codes are separate numberings that can share
// values.
bool isKey(const InputSource& s, std::initializer_list<SDL_Scancode> keys) {
    return s.kind == InputSource::Kind::Key &&
           std::any_of(keys.begin(), keys.end(), [&](SDL_Scancode k) { return s.code == k; });
}

bool isPad(const InputSource& s, std::initializer_list<SDL_GameControllerButton> buttons) {
    return s.kind == InputSource::Kind::PadButton &&
           std::any_of(buttons.begin(), buttons.end(),
                       [&](SDL_GameControllerButton b) { return s.code == b; });
}

} // namespace

// Only the height counts: 1080 gives 1.5 and 1440 gives 2, whatever the width.
float PagePanel::scaleFor(int screenHeight) { return static_cast<float>(screenHeight) / RefHeight; }

Rect PagePanel::panel(int w, int h) const {
    const float s = scaleFor(h);
    // With the default sizes and 10 rows this is 80 + 340 + 56 = 476, so on a 1280x720 screen the
    // panel starts at (320, 122) and its first row at y = 202.
    const float height = top + rowHeight * static_cast<float>(rows) + footer;
    return Rect((static_cast<float>(w) - width * s) * 0.5f, (static_cast<float>(h) - height * s) * 0.5f,
                width * s, height * s);
}

Rect PagePanel::row(int row, int w, int h) const {
    const Rect p = panel(w, h);
    const float s = scaleFor(h);
    return Rect(p.x + 20.0f * s, p.y + (top + rowHeight * static_cast<float>(row)) * s, p.width - 40.0f * s,
                rowHeight * s);
}

int PagePanel::touchedRow(Engine& engine, Vector2& at) const {
    const int w = engine.screenWidth(), h = engine.screenHeight();
    for (const Touch& t : Input::of(engine).touches()) {
        // Only a new press counts, so a finger held down or dragged across rows doesn't trigger
        // them again.
        if (t.phase != TouchPhase::Began) continue;
        const Vector2 gui = UiSystem::toGui(t.position);
        for (int r = 0; r < rows; ++r)
            if (row(r, w, h).contains(gui)) {
                // Written only on a hit; when the result is -1 the caller's point is unchanged.
                at = gui;
                return r;
            }
    }
    return -1;
}

// Recorded from back to front: dimming, panel, rule, title. The title's tint and centred alignment
// stay set afterwards, so callers must set their own before drawing more.
void PagePanel::drawFrame(Overlay& gui, int w, int h, std::string_view title, Color titleColour) const {
    const float s = scaleFor(h);
    gui.setTint({0.0f, 0.0f, 0.0f, 0.55f});
    gui.drawTexture(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), "white");
    const Rect p = panel(w, h);
    gui.setTint({0.06f, 0.08f, 0.12f, 0.95f});
    gui.drawTexture(p, "white");
    gui.setTint({0.35f, 0.55f, 0.8f, 1.0f});
    gui.drawTexture(Rect(p.x, p.y, p.width, 3.0f * s), "white");
    gui.setTint(titleColour);
    gui.setLabelAlignment(TextAnchor::MiddleCenter);
    gui.drawLabel(Rect(p.x, p.y + 14.0f * s, p.width, 40.0f * s), title);
}

void PagePanel::drawRow(Overlay& gui, int r, bool selected, int w, int h) const {
    // Unselected odd rows get no background, which leaves the tint as it was.
    if (!selected && r % 2 != 0) return;
    gui.setTint(selected ? Color{0.2f, 0.45f, 0.75f, 0.55f} : Color{1.0f, 1.0f, 1.0f, 0.04f});
    gui.drawTexture(row(r, w, h), "white");
}

void PagePanel::drawFooter(Overlay& gui, std::string_view text, int w, int h) const {
    const Rect p = panel(w, h);
    const float s = scaleFor(h);
    gui.setTint({0.62f, 0.7f, 0.8f, 1.0f});
    gui.setLabelAlignment(TextAnchor::MiddleCenter);
    // Starts 12 reference pixels below the last row with the default 56-pixel footer, and ends 14
    // above the panel's edge.
    gui.drawLabel(Rect(p.x, p.yMax() - 44.0f * s, p.width, 30.0f * s), text);
}

PageKey pageKey(const InputSource& s) {
    if (isKey(s, {SDL_SCANCODE_UP, SDL_SCANCODE_W}) || isPad(s, {SDL_CONTROLLER_BUTTON_DPAD_UP}))
        return PageKey::Up;
    if (isKey(s, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S}) || isPad(s, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}))
        return PageKey::Down;
    if (isKey(s, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}) || isPad(s, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}))
        return PageKey::Left;
    if (isKey(s, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}) || isPad(s, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}))
        return PageKey::Right;
    if (isKey(s, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE}) ||
        isPad(s, {SDL_CONTROLLER_BUTTON_A}))
        return PageKey::Use;
    if (isKey(s, {SDL_SCANCODE_R}) || isPad(s, {SDL_CONTROLLER_BUTTON_Y})) return PageKey::Reset;
    if (isKey(s, {SDL_SCANCODE_ESCAPE}) || isPad(s, {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START}))
        return PageKey::Back;
    return PageKey::None;
}

int moveRow(int selected, PageKey key, int rows) {
    if (rows <= 0) return selected;
    // Adding rows before subtracting keeps the remainder from going negative: with 13 rows, Up
    // from 0 gives 12 % 13 = 12. The check above also avoids a division by zero.
    if (key == PageKey::Up) return (selected + rows - 1) % rows;
    if (key == PageKey::Down) return (selected + 1) % rows;
    return selected;
}

InputMapping* desktopMapping(Engine& engine) {
    auto* controls = engine.findSystem<DesktopControls>();
    return controls ? controls->mapping() : nullptr;
}

void PageHold::set(Engine& engine, const void* owner, bool on) {
    // Makes repeated calls harmless. Without it a second hold would save the paused scale of 0,
    // and the release would leave the game stopped.
    if (on == held_) return;
    held_ = on;
    if (on) {
        pausedScale_ = engine.time().timeScale();
        engine.time().setTimeScale(0.0f);
    } else {
        // Restores the scale saved when the hold began, replacing any set in the meantime.
        engine.time().setTimeScale(pausedScale_);
    }
    // A program without desktop controls has no mapping to suspend, but the pause and the key hold
    // still apply.
    if (InputMapping* m = desktopMapping(engine)) m->setSuspended(on);
    UiFocus::of(engine).holdKeys(owner, on);
}

} // namespace engine
