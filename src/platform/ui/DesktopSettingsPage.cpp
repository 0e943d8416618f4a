/*
 * Shows the desktop settings as rows of values and changes them one step at a time. The page keeps
 * no settings of its own: change() copies the ones in DesktopDisplay, lets the static step() alter
 * the copy and hands the whole back, and onGui() reads them afresh for drawing. Keys arrive
 * through navigate() and clicks through clickRows(), and both lead to change(). Show() and Hide()
 * take and release the hold that pauses the game. Apart from the page, onGui() also draws the
 * display's note and recording mark, open or not.
 */
#include "platform/ui/DesktopSettingsPage.h"

#include "platform/core/Engine.h"
#include "platform/input/InputMapping.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/UiMessages.h"
#include "platform/window/DesktopDisplay.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Drawing and click tests share this one geometry, so the row that is hit is the row that is seen.
const PagePanel Panel{640.0f, 34.0f, 80.0f, 56.0f, DesktopSettingsPage::RowCount};

// Clamping also brings in a value that is off the grid: a volume of 95 stepped up by 10 gives 100,
// and the next step down gives 90.
int stepRange(int v, int direction, int lo, int hi, int step) {
    return std::clamp(v + direction * step, lo, hi);
}

std::string onOff(bool on) { return on ? "On" : "Off"; }
std::string percent(int v) { return std::to_string(v) + " %"; }

} // namespace

void DesktopSettingsPage::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("Shown", Shown).help("The desktop settings page is open");
    r.method(engine::msgs::Show, &DesktopSettingsPage::Show);
    r.method(engine::msgs::Hide, &DesktopSettingsPage::Hide);
}

// Changes only the settings passed in, which lets change() work on a copy. On and off rows flip
// whatever the direction, ranges stop at their ends, and the frame cap goes round.
void DesktopSettingsPage::step(DesktopSettings& s, int row, int direction) {
    using D = DesktopSettings;
    switch (row) {
    case Fullscreen: s.fullscreen = !s.fullscreen; break;
    case Vsync: s.vsync = !s.vsync; break;
    case FrameCap: {
        const auto* caps = std::begin(D::FrameCaps);
        const int n = static_cast<int>(std::size(D::FrameCaps));
        const int at = static_cast<int>(std::find(caps, caps + n, s.frameCap) - caps);
        // Adding n keeps the index from going negative: with four caps, stepping down from index 0
        // gives (0 - 1 + 4) % 4 = 3. A cap that is not in the list counts as index 0, so stepping
        // up from it gives the second entry.
        s.frameCap = caps[((at < n ? at : 0) + direction + n) % n];
        break;
    }
    case RenderScale:
        s.renderScale =
            stepRange(s.renderScale, direction, D::MinRenderScale, D::MaxRenderScale, D::RenderScaleStep);
        break;
    // Zero means Auto. Stepping down from it stays there, and stepping up goes straight to
    // MinUiScale, since adding one step to zero would not give the smallest choice.
    case UiScale:
        // Auto sits below the smallest choice.
        if (s.uiScale == 0)
            s.uiScale = direction > 0 ? D::MinUiScale : 0;
        else if (s.uiScale == D::MinUiScale && direction < 0)
            s.uiScale = 0;
        else
            s.uiScale = stepRange(s.uiScale, direction, D::MinUiScale, D::MaxUiScale, D::UiScaleStep);
        break;
    case MasterVolume: s.masterVolume = stepRange(s.masterVolume, direction, 0, 100, 10); break;
    case MusicVolume: s.musicVolume = stepRange(s.musicVolume, direction, 0, 100, 10); break;
    case EffectsVolume: s.effectsVolume = stepRange(s.effectsVolume, direction, 0, 100, 10); break;
    case PauseOnFocusLoss: s.pauseOnFocusLoss = !s.pauseOnFocusLoss; break;
    case MuteOnFocusLoss: s.muteOnFocusLoss = !s.muteOnFocusLoss; break;
    case ColourBlindMarks: s.colourBlindMarks = !s.colourBlindMarks; break;
    // Two choices, so the direction does not matter; a value other than 30 becomes 30.
    case VideoFps: s.videoFps = s.videoFps == 30 ? 60 : 30; break;
    default: break;
    }
}

std::string DesktopSettingsPage::rowName(int row) {
    // Indexed by row, so the order must be that of the row constants. A new row needs its name
    // here at the same place, besides its cases in step() and rowValue().
    static const char* names[] = {"Fullscreen",
                                  "Vertical sync",
                                  "Frame cap",
                                  "3D resolution",
                                  "Interface size",
                                  "Master volume",
                                  "Music volume",
                                  "Effects volume",
                                  "Pause when the window loses focus",
                                  "Mute when the window loses focus",
                                  "Colour-blind-safe marks",
                                  "Video recording (F9)",
                                  "Back"};
    return row >= 0 && row < RowCount ? names[row] : "";
}

// Back has no case of its own and falls to the empty string.
std::string DesktopSettingsPage::rowValue(const DesktopSettings& s, int row) {
    switch (row) {
    case Fullscreen: return onOff(s.fullscreen);
    case Vsync: return onOff(s.vsync);
    case FrameCap: return s.frameCap == 0 ? "Unlimited" : std::to_string(s.frameCap) + " fps";
    case RenderScale: return percent(s.renderScale);
    case UiScale: return s.uiScale == 0 ? "Auto" : percent(s.uiScale);
    case MasterVolume: return percent(s.masterVolume);
    case MusicVolume: return percent(s.musicVolume);
    case EffectsVolume: return percent(s.effectsVolume);
    case PauseOnFocusLoss: return onOff(s.pauseOnFocusLoss);
    case MuteOnFocusLoss: return onOff(s.muteOnFocusLoss);
    case ColourBlindMarks: return onOff(s.colourBlindMarks);
    case VideoFps: return std::to_string(s.videoFps) + " fps";
    default: return "";
    }
}

Rect DesktopSettingsPage::rowRect(int row, int w, int h) { return Panel.row(row, w, h); }

InputMapping* DesktopSettingsPage::mapping() const { return desktopMapping(engine()); }

void DesktopSettingsPage::Show() {
    // Without an attached display there is nothing for the settings to act on, so the page stays
    // closed and the game is not paused.
    if (Shown || !DesktopDisplay::of(engine()).attached()) return;
    Shown = true;
    selected_ = 0;
    hold_.set(engine(), this, true);
}

void DesktopSettingsPage::Hide() {
    if (!Shown) return;
    Shown = false;
    hold_.set(engine(), this, false);
}

// Unlike Hide(), this does not return early when Shown is already false, so the hold is released
// in either case.
void DesktopSettingsPage::onDisable() {
    Shown = false;
    hold_.set(engine(), this, false);
}

void DesktopSettingsPage::change(int row, int direction) {
    // The direction is ignored here, so Left on the Back row closes the page just as Enter does.
    if (row == Back) return Hide();
    auto& display = DesktopDisplay::of(engine());
    DesktopSettings s = display.settings();
    step(s, row, direction);
    // The display gets the complete settings, not the one that changed, and it is the display that
    // puts them into effect.
    display.change(s);
}

void DesktopSettingsPage::update() {
    InputMapping* m = mapping();
    if (!Shown) return;
    // Without a mapping the keys do nothing, but the rows can still be clicked.
    if (m) navigate(*m);
    // Asked again because navigate() may have just closed the page, and a click in the same frame
    // must not change a setting on it.
    if (Shown) clickRows();
}

void DesktopSettingsPage::navigate(InputMapping& m) {
    for (const InputSource& s : m.pressedSources()) {
        switch (const PageKey key = pageKey(s)) {
        case PageKey::Left: change(selected_, -1); break;
        case PageKey::Right:
        // Enter steps upwards like Right, which is enough to flip a switch or go round the frame
        // caps; a range stops at its top and needs Left to come down.
        case PageKey::Use: change(selected_, +1); break;
        case PageKey::Back: return Hide();
        default: selected_ = moveRow(selected_, key, RowCount); break;
        }
        // A step on the Back row closes the page from inside change(); the presses left in this
        // frame must not go on changing settings.
        if (!Shown) return;
    }
}

void DesktopSettingsPage::clickRows() {
    Vector2 gui;
    const int row = Panel.touchedRow(engine(), gui);
    if (row < 0) return;
    selected_ = row;
    // The value sits in the right third: its left half steps down, its right half up.
    const Rect r = rowRect(row, engine().screenWidth(), engine().screenHeight());
    // For a row at x 100 and 600 wide, the value starts at 500 and its middle is 600: a click at
    // 550 steps down, one at 650 steps up.
    const float valueStart = r.x + r.width * (2.0f / 3.0f);
    const float valueMiddle = r.x + r.width * (5.0f / 6.0f);
    // A click on the name, left of the value, steps up too, so a switch can be flipped anywhere on
    // its row.
    change(row, gui.x >= valueStart && gui.x < valueMiddle ? -1 : +1);
}

void DesktopSettingsPage::drawNote() {
    const auto& display = DesktopDisplay::of(engine());
    const std::string& note = display.note();
    // Returns before anything is pushed, so the overlay's state is untouched when there is nothing
    // to draw.
    if (note.empty() && !display.recording()) return;
    auto& gui = Overlay::of(engine());
    const int w = engine().screenWidth(), h = engine().screenHeight();
    const float s = PagePanel::scaleFor(h);
    gui.pushTransform();
    gui.setTransform(GuiTransform::identity());
    // Neither the REC mark nor a note belongs in the video or the screenshot they are about.
    gui.setScreenOnly(true);
    if (display.recording()) {
        // A red dot and "REC" in the top right corner while a video is being recorded.
        // Grown with the interface size from the corner, as the clock above it is.
        gui.pushTransform();
        // This scaling has its own push and pop because the note below is scaled about another
        // point, and the two would otherwise multiply.
        gui.scaleMarks({static_cast<float>(w), 0.0f});
        // With s at 1 the mark ends 18 pixels from the right edge (118 - 100), before the
        // interface size is applied.
        const Rect mark(static_cast<float>(w) - 118.0f * s, 78.0f * s, 100.0f * s, 34.0f * s);
        gui.setTint({0.0f, 0.0f, 0.0f, 0.55f});
        gui.drawTexture(mark, "white");
        gui.setTint({0.95f, 0.12f, 0.12f, 1.0f});
        gui.drawTexture(Rect(mark.x + 10.0f * s, mark.y + 9.0f * s, 16.0f * s, 16.0f * s), "blip_enemy");
        gui.setLabelAlignment(TextAnchor::MiddleRight);
        gui.drawLabel(Rect(mark.x, mark.y, mark.width - 12.0f * s, mark.height), "REC");
        gui.popTransform();
    }
    if (note.empty()) {
        // Both ways out must undo the screen-only mode and the transform, or whatever is drawn
        // next would inherit them and be left out of recordings too.
        gui.setScreenOnly(false);
        gui.popTransform();
        return;
    }
    const Rect box(static_cast<float>(w) * 0.5f - 360.0f * s, static_cast<float>(h) - 70.0f * s, 720.0f * s,
                   40.0f * s);
    // Grows the note from the middle of the bottom edge, so a larger interface size keeps it
    // centred and pushes it upwards, not off the screen.
    gui.scaleMarks({static_cast<float>(w) * 0.5f, static_cast<float>(h)});
    gui.setTint({0.0f, 0.0f, 0.0f, 0.6f});
    gui.drawTexture(box, "white");
    gui.setTint({1.0f, 1.0f, 1.0f, 1.0f});
    gui.setLabelAlignment(TextAnchor::MiddleCenter);
    gui.drawLabel(box, note);
    gui.setScreenOnly(false);
    gui.popTransform();
}

void DesktopSettingsPage::onGui() {
    // Drawn before the check for an open page, since a recording or a note has to show during
    // play; an open page then covers it where they overlap.
    drawNote();
    if (!Shown) return;
    const DesktopSettings& settings = DesktopDisplay::of(engine()).settings();
    auto& gui = Overlay::of(engine());
    const int w = engine().screenWidth(), h = engine().screenHeight();
    const float s = PagePanel::scaleFor(h);
    gui.pushTransform();
    // Rows are placed in screen pixels by rowRect(), which clickRows() uses as well; another
    // transform here would shift the picture away from the places that react.
    gui.setTransform(GuiTransform::identity());
    Panel.drawFrame(gui, w, h, "DESKTOP", {1.0f, 0.82f, 0.3f, 1.0f});

    for (int row = 0; row < RowCount; ++row) {
        const Rect r = rowRect(row, w, h);
        Panel.drawRow(gui, row, row == selected_, w, h);
        const Rect text(r.x + 12.0f * s, r.y, r.width - 24.0f * s, r.height);
        gui.setTint({0.92f, 0.95f, 1.0f, 1.0f});
        gui.setLabelAlignment(row == Back ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft);
        gui.drawLabel(text, rowName(row));
        // Back has no value, so it gets no arrows.
        if (row == Back) continue;
        gui.setTint({0.7f, 0.85f, 1.0f, 1.0f});
        gui.setLabelAlignment(TextAnchor::MiddleRight);
        gui.drawLabel(text, "<  " + rowValue(settings, row) + "  >");
    }
    Panel.drawFooter(gui, "Up / Down: choose    Left / Right: change    Esc / Pad B: back", w, h);
    gui.popTransform();
}

} // namespace engine
