/*
 * Runs the page that lists and rebinds the controls, and pauses the game for it and for the help
 * overlay. Each update first follows the help overlay, then opens the page, waits for a running
 * capture, or passes new presses to navigate() and clicks to clickRows(); both end in activate().
 * A rebinding spans several frames: activate() starts the capture, the InputMapping takes the next
 * press, and update() saves once the capture is over. onGui() draws from the same panel geometry
 * that the clicks are tested against.
 */
#include "platform/ui/ControlsPage.h"

#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// The mouse mode, the actions, the reset.
const PagePanel Panel{760.0f, 25.0f, 92.0f, 56.0f, ActionCount + 2};

} // namespace

void ControlsPage::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("Shown", Shown).help("The controls page is open");
    r.method(engine::msgs::Show, &ControlsPage::Show);
    r.method(engine::msgs::Hide, &ControlsPage::Hide);
    r.method(engine::msgs::ToggleShown, &ControlsPage::ToggleShown);
}

int ControlsPage::rowCount() { return Panel.rows; }

Rect ControlsPage::rowRect(int row, int w, int h) { return Panel.row(row, w, h); }

InputMapping* ControlsPage::mapping() const { return desktopMapping(engine()); }

void ControlsPage::Show() {
    if (Shown) return;
    Shown = true;
    hold();
}

void ControlsPage::Hide() {
    if (!Shown) return;
    Shown = false;
    // A capture left running would take a key pressed after the page has closed.
    if (InputMapping* m = mapping()) m->cancelCapture();
    hold();
}

// The page or the help is up: the game pauses and the keys are theirs alone. Released when both are gone.
void ControlsPage::hold() { hold_.set(engine(), this, Shown || help_); }

// Both reasons for the hold are cleared before hold() runs, so the game is released even if the
// help overlay is still up.
void ControlsPage::onDisable() {
    Shown = false;
    help_ = false;
    hold();
}

// The help overlay (F1) pauses like the page; Escape closes it.
void ControlsPage::followHelp() {
    auto& ui = UiSystem::of(engine());
    // While the page is open Escape belongs to it, as its back key, so the help is closed this way
    // only without the page.
    if (ui.helpVisible() && !Shown && Input::of(engine()).escapeDown()) ui.setHelpVisible(false);
    const bool help = ui.helpVisible();
    // The hold is touched only when the overlay appears or goes, not every frame.
    if (help == help_) return;
    help_ = help;
    hold();
}

void ControlsPage::ToggleShown() { Shown ? Hide() : Show(); }

// Rows are offset by one from the actions because row 0 is the mouse mode: row 1 is the action
// with value 0, and row ActionCount the last one.
void ControlsPage::activate(int row) {
    InputMapping* m = mapping();
    if (!m) return;
    auto& controls = DesktopControls::of(engine());
    if (row == 0) {
        m->setMouseFlight(!m->mouseFlight());
        controls.save();
        controls.changed();
    } else if (row == rowCount() - 1) {
        controls.resetToDefaults();
    } else {
        // Nothing is saved here, as the new binding is not known yet; update() does that when the
        // capture ends.
        m->beginCapture(static_cast<Action>(row - 1));
    }
}

void ControlsPage::update() {
    // Comes before the check for a mapping, so the help overlay pauses the game even when there is
    // none.
    followHelp();
    InputMapping* m = mapping();
    if (!Shown || !m) {
        // The return after Show() matters: the same press read by navigate() would close the page
        // again at once.
        if (m && !Shown && m->pressed(Action::Controls)) Show();
        return;
    }
    if (m->capturing()) {
        wasCapturing_ = true;
        return;
    }
    if (wasCapturing_) {
        // The press that ended the capture is not also a command to the page.
        wasCapturing_ = false;
        // This runs however the capture ended, so keeping the old key with Escape saves as well.
        auto& controls = DesktopControls::of(engine());
        controls.save();
        controls.changed();
        return;
    }
    navigate(*m);
    clickRows();
}

void ControlsPage::navigate(InputMapping& m) {
    const int rows = rowCount();
    // A press that acts or closes ends the loop, dropping the frame's remaining presses; moves
    // along the rows add up.
    for (const InputSource& s : m.pressedSources()) {
        const PageKey key = pageKey(s);
        if (key == PageKey::Use) return activate(selected_);
        if (key == PageKey::Reset) return activate(rows - 1);
        // The controls key is looked up in the current bindings, so it still closes the page after
        // being rebound.
        if (key == PageKey::Back || m.bindings().actionOf(s) == Action::Controls) return Hide();
        selected_ = moveRow(selected_, key, rows);
    }
}

void ControlsPage::clickRows() {
    Vector2 at;
    if (const int row = Panel.touchedRow(engine(), at); row >= 0) {
        // The selection moves first, because onGui() highlights the capture on the selected row.
        selected_ = row;
        activate(row);
    }
}

void ControlsPage::onGui() {
    InputMapping* m = mapping();
    if (!Shown || !m) return;
    auto& gui = Overlay::of(engine());
    const int w = engine().screenWidth(), h = engine().screenHeight();
    const float s = PagePanel::scaleFor(h);
    gui.pushTransform();
    // The page is laid out in screen pixels, with its own scale from the height, so any transform
    // in force is put aside until popTransform().
    gui.setTransform(GuiTransform::identity());

    Panel.drawFrame(gui, w, h, "CONTROLS", {0.92f, 0.95f, 1.0f, 1.0f});
    const Rect panel = Panel.panel(w, h);
    gui.setTint({0.62f, 0.7f, 0.8f, 1.0f});
    gui.drawLabel(Rect(panel.x, panel.y + 48.0f * s, panel.width, 30.0f * s),
                  "Choose an action and press its new key, button or mouse button");

    const auto capture = m->capturing();
    for (int row = 0; row < rowCount(); ++row) {
        const Rect r = rowRect(row, w, h);
        Panel.drawRow(gui, row, row == selected_, w, h);
        std::string left, right;
        if (row == 0) {
            left = "Mouse";
            right = m->mouseFlight() ? "Flies the aircraft (locked cursor)" : "Acts as a finger (touch)";
        } else if (row == rowCount() - 1) {
            left = "Reset all controls to the defaults";
        } else {
            const auto action = static_cast<Action>(row - 1);
            left = std::string(actionLabel(action));
            right =
                capture == action ? "Press a key or button...  (Esc: keep)" : m->bindings().describe(action);
        }
        const Rect text(r.x + 12.0f * s, r.y, r.width - 24.0f * s, r.height);
        gui.setTint({0.92f, 0.95f, 1.0f, 1.0f});
        gui.setLabelAlignment(row == rowCount() - 1 ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft);
        gui.drawLabel(text, left);
        if (!right.empty()) {
            // Testing the selected row is enough to find the one being captured: the selection
            // cannot move while update() waits for the capture.
            gui.setTint(capture && row == selected_ ? Color{1.0f, 0.85f, 0.35f, 1.0f}
                                                    : Color{0.7f, 0.85f, 1.0f, 1.0f});
            gui.setLabelAlignment(TextAnchor::MiddleRight);
            gui.drawLabel(text, right);
        }
    }
    Panel.drawFooter(
        gui, "Up / Down: choose    Enter / Pad A: change    R / Pad Y: reset    Esc / Pad B: back", w, h);
    gui.popTransform();
}

} // namespace engine
