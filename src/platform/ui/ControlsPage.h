#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/ui/PagePanel.h"

#include <optional>

namespace engine {

class InputMapping;

// The controls page: every action with its keys, gamepad buttons and mouse buttons, the mouse mode and a
// reset to the defaults. Choosing an action and pressing a new key (or button) rebinds it; every change is
// saved at once. Opened with the controls key, or by a menu through Show(); the game pauses while it is
// open, and while the help overlay is up. While either is up the keys are theirs alone. A game's pause menu
// opens it with Show() on the object named "ControlsPage", which a desktop program puts into every scene.
//
// Keys (fixed, so the page can always be left: PageKey): Up / Down (or the d-pad) choose a row, Enter or
// Space (Pad A) changes it, R (Pad Y) resets everything, Escape (Pad B, the controls key again) closes. The
// mouse clicks rows.
class ControlsPage : public Component {
    VOLANTIS_COMPONENT(ControlsPage)
public:
    void reflect(Reflector& r) override;
    void update() override;
    void onGui() override;
    void onDisable() override;

    void Show();
    void Hide();
    void ToggleShown();
    bool shown() const { return Shown; }

    // Row 0 is the mouse mode, rows 1 .. ActionCount the actions, the last one the reset.
    static int rowCount();
    int selectedRow() const { return selected_; }
    // The GUI rectangle of a row at this screen size (for the mouse, and for tests).
    static Rect rowRect(int row, int screenWidth, int screenHeight);

    bool Shown = false;

private:
    InputMapping* mapping() const;
    void hold();
    void followHelp();
    void activate(int row);
    void navigate(InputMapping& m);
    void clickRows();

    int selected_ = 1;
    bool wasCapturing_ = false;
    bool help_ = false; // the help overlay is up
    PageHold hold_;     // the game is paused and the keys held for the page or the help
};

} // namespace engine
