#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/ui/PagePanel.h"

#include <string>

namespace engine {

class InputMapping;
struct DesktopSettings;

// The desktop section of the settings: window, picture, sound and accessibility (DesktopSettings), one row
// each. Opened by the settings screen through Show() on the object named "DesktopSettingsPage", which a
// desktop program puts into every scene; the game pauses while it is open, and the menus below it get no
// keys or clicks (PageHold). Every change is applied and saved at once. The page also shows the desktop's
// short notes (DesktopDisplay::showNote).
//
// Keys (PageKey): Up / Down (or the d-pad) choose a row, Left / Right (d-pad) step its value down or up,
// Enter or Space (Pad A) steps it up (round to the first choice after the last), Escape (Pad B) closes. The
// mouse clicks the "<" and ">" halves of a row's value, or the row's name to step it up.
class DesktopSettingsPage : public Component {
    VOLANTIS_COMPONENT(DesktopSettingsPage)
public:
    enum Row {
        Fullscreen,
        Vsync,
        FrameCap,
        RenderScale,
        UiScale,
        MasterVolume,
        MusicVolume,
        EffectsVolume,
        PauseOnFocusLoss,
        MuteOnFocusLoss,
        ColourBlindMarks,
        VideoFps,
        Back,
        RowCount
    };

    void reflect(Reflector& r) override;
    void update() override;
    void onGui() override;
    void onDisable() override;

    void Show();
    void Hide();
    bool shown() const { return Shown; }
    int selectedRow() const { return selected_; }

    // One step of a row's value: +1 up, -1 down (wrapping round at the ends of a list of choices, stopping
    // at the ends of a range).
    static void step(DesktopSettings& s, int row, int direction);
    static std::string rowName(int row);
    static std::string rowValue(const DesktopSettings& s, int row);
    // The GUI rectangle of a row at this screen size (for the mouse, and for tests).
    static Rect rowRect(int row, int screenWidth, int screenHeight);

    bool Shown = false;

private:
    InputMapping* mapping() const;
    void change(int row, int direction);
    void navigate(InputMapping& m);
    void clickRows();
    // The desktop's short notes (a screenshot saved) are drawn by the page, which every desktop scene has.
    void drawNote();

    int selected_ = 0;
    PageHold hold_; // the game paused and the keys held while the page is up
};

} // namespace engine
