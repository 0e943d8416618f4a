#include "platform/ui/ControlsPage.h"

#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float RefHeight = 720.0f;
constexpr float PanelWidth = 760.0f, RowHeight = 25.0f, Top = 92.0f, Footer = 56.0f;

float scaleFor(int screenHeight) { return static_cast<float>(screenHeight) / RefHeight; }

Rect panelRect(int w, int h) {
    const float s = scaleFor(h);
    const float height = Top + RowHeight * static_cast<float>(ControlsPage::rowCount()) + Footer;
    return Rect((static_cast<float>(w) - PanelWidth * s) * 0.5f, (static_cast<float>(h) - height * s) * 0.5f,
                PanelWidth * s, height * s);
}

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

void ControlsPage::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("Shown", Shown).help("The controls page is open");
    r.method(engine::msgs::Show, &ControlsPage::Show);
    r.method(engine::msgs::Hide, &ControlsPage::Hide);
    r.method(engine::msgs::ToggleShown, &ControlsPage::ToggleShown);
}

int ControlsPage::rowCount() { return ActionCount + 2; }

Rect ControlsPage::rowRect(int row, int w, int h) {
    const Rect panel = panelRect(w, h);
    const float s = scaleFor(h);
    return Rect(panel.x + 20.0f * s, panel.y + (Top + RowHeight * static_cast<float>(row)) * s,
                panel.width - 40.0f * s, RowHeight * s);
}

InputMapping* ControlsPage::mapping() const {
    auto* controls = engine().findSystem<DesktopControls>();
    return controls ? controls->mapping() : nullptr;
}

void ControlsPage::Show() {
    if (Shown) return;
    Shown = true;
    pausedScale_ = time().timeScale();
    engine().time().setTimeScale(0.0f);
    if (InputMapping* m = mapping()) m->setSuspended(true);
}

void ControlsPage::Hide() {
    if (!Shown) return;
    Shown = false;
    engine().time().setTimeScale(pausedScale_);
    if (InputMapping* m = mapping()) {
        m->cancelCapture();
        m->setSuspended(false);
    }
}

void ControlsPage::ToggleShown() { Shown ? Hide() : Show(); }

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
        m->beginCapture(static_cast<Action>(row - 1));
    }
}

void ControlsPage::update() {
    InputMapping* m = mapping();
    if (!Shown || !m) {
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
    for (const InputSource& s : m.pressedSources()) {
        if (isKey(s, {SDL_SCANCODE_UP, SDL_SCANCODE_W}) || isPad(s, {SDL_CONTROLLER_BUTTON_DPAD_UP}))
            selected_ = (selected_ + rows - 1) % rows;
        else if (isKey(s, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S}) || isPad(s, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}))
            selected_ = (selected_ + 1) % rows;
        else if (isKey(s, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) ||
                 isPad(s, {SDL_CONTROLLER_BUTTON_A}))
            return activate(selected_);
        else if (isKey(s, {SDL_SCANCODE_R}) || isPad(s, {SDL_CONTROLLER_BUTTON_Y}))
            return activate(rows - 1);
        else if (isKey(s, {SDL_SCANCODE_ESCAPE}) ||
                 isPad(s, {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START}) ||
                 m.bindings().actionOf(s) == Action::Controls)
            return Hide();
    }
}

void ControlsPage::clickRows() {
    for (const Touch& t : Input::of(engine()).touches()) {
        if (t.phase != TouchPhase::Began) continue;
        const Vector2 gui = UiSystem::toGui(t.position);
        for (int row = 0; row < rowCount(); ++row)
            if (rowRect(row, engine().screenWidth(), engine().screenHeight()).contains(gui)) {
                selected_ = row;
                return activate(row);
            }
    }
}

void ControlsPage::onGui() {
    InputMapping* m = mapping();
    if (!Shown || !m) return;
    auto& gui = Overlay::of(engine());
    const int w = engine().screenWidth(), h = engine().screenHeight();
    const float s = scaleFor(h);
    gui.pushTransform();
    gui.setTransform(GuiTransform::identity());

    gui.setTint({0.0f, 0.0f, 0.0f, 0.55f});
    gui.drawTexture(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), "white");
    const Rect panel = panelRect(w, h);
    gui.setTint({0.06f, 0.08f, 0.12f, 0.94f});
    gui.drawTexture(panel, "white");
    gui.setTint({0.35f, 0.55f, 0.8f, 1.0f});
    gui.drawTexture(Rect(panel.x, panel.y, panel.width, 3.0f * s), "white");

    gui.setTint({0.92f, 0.95f, 1.0f, 1.0f});
    gui.setLabelAlignment(TextAnchor::MiddleCenter);
    gui.drawLabel(Rect(panel.x, panel.y + 14.0f * s, panel.width, 34.0f * s), "CONTROLS");
    gui.setTint({0.62f, 0.7f, 0.8f, 1.0f});
    gui.drawLabel(Rect(panel.x, panel.y + 48.0f * s, panel.width, 30.0f * s),
                  "Choose an action and press its new key, button or mouse button");

    const auto capture = m->capturing();
    for (int row = 0; row < rowCount(); ++row) {
        const Rect r = rowRect(row, w, h);
        if (row == selected_) {
            gui.setTint({0.2f, 0.45f, 0.75f, 0.55f});
            gui.drawTexture(r, "white");
        } else if (row % 2 == 0) {
            gui.setTint({1.0f, 1.0f, 1.0f, 0.04f});
            gui.drawTexture(r, "white");
        }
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
            gui.setTint(capture && row == selected_ ? Color{1.0f, 0.85f, 0.35f, 1.0f}
                                                    : Color{0.7f, 0.85f, 1.0f, 1.0f});
            gui.setLabelAlignment(TextAnchor::MiddleRight);
            gui.drawLabel(text, right);
        }
    }
    gui.setTint({0.62f, 0.7f, 0.8f, 1.0f});
    gui.setLabelAlignment(TextAnchor::MiddleCenter);
    gui.drawLabel(Rect(panel.x, panel.yMax() - 44.0f * s, panel.width, 30.0f * s),
                  "Up / Down: choose    Enter / Pad A: change    R / Pad Y: reset    Esc / Pad B: back");
    gui.popTransform();
}

} // namespace engine
