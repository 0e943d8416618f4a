#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <vector>

namespace engine {

class Component;
class Engine;

// Pointer input for the widgets. Each frame, after Input has sampled its touches, it lays out the active
// scene's widgets and hands the touches to them, topmost first (later siblings and children lie on top):
//   - Button: pressed when a touch begins on it, released when the touch ends; a release over the button is a
//     click, one elsewhere (or a cancelled touch) is not.
//   - Toggle: flips when a touch that began on it ends on it.
//   - Slider: a touch that begins on it sets the value from the touch's position along its width, and keeps
//     doing so while it moves, wherever it goes, until it ends.
// Only Buttons, Toggles and Sliders catch touches; one that is not interactable still catches them (nothing
// below it reacts) and does nothing. Key-driven button events from Input press and release the Button of the
// active object of that name (a release is a click).
//
// Touches stay in Input: game code asks overWidget() to ignore the ones the widgets took.
class UiSystem : public EngineSystem {
public:
    static constexpr SystemOrder Order = SystemOrder::Ui;
    explicit UiSystem(Engine& engine);
    static UiSystem& of(Engine& engine);

    // This frame's layout (as of the input pass).
    const std::vector<UiElement>& elements() const { return elements_; }
    // Lays out the active scene again at the current screen size (the renderer does so before drawing).
    const std::vector<UiElement>& layout();

    // The topmost Button, Toggle or Slider whose rectangle holds the point (GUI pixels), from this frame's
    // layout; null when none.
    Component* widgetAt(Vector2 guiPoint) const;
    // The touch of that finger this frame lies over a widget, or is held by the widget it began on.
    bool overWidget(int fingerId) const;
    // The same for an Input position (pixels, origin bottom-left).
    bool overWidget(Vector2 inputPosition) const;

    // Input positions (origin bottom-left, y up) to GUI pixels (origin top-left, y down) and back.
    static Vector2 toGui(Vector2 inputPosition);
    static Vector2 toInput(Vector2 guiPoint);

    // The help overlay: lines listing the controls, shown and hidden with F1 (see UiRenderer).
    void setHelpLines(std::vector<std::string> lines) { helpLines_ = std::move(lines); }
    const std::vector<std::string>& helpLines() const { return helpLines_; }
    bool helpVisible() const { return helpVisible_; }
    void setHelpVisible(bool visible) { helpVisible_ = visible; }
    void toggleHelp() { helpVisible_ = !helpVisible_; }

    // EngineSystem hooks.
    void beforeUpdate() override;
    void sceneUnloading(Scene& scene) override;

private:
    struct Capture {
        int fingerId;
        Ref<Component> widget;
    };

    void handleButtonEvents();
    void handleTouches();
    const UiElement* elementOf(const Component& widget) const;
    void dragSlider(Component& widget, Vector2 gui) const;

    Engine& engine_;
    std::vector<UiElement> elements_;
    UiLayoutCache layoutCache_;
    std::vector<Capture> captures_;
    std::vector<int> fingersOverWidgets_;
    std::vector<std::string> helpLines_;
    bool helpVisible_ = false;
};

} // namespace engine
