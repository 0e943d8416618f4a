#pragma once

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/MarkedHolders.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Rect.h"
#include "platform/ui/FocusScope.h"

#include <vector>

namespace engine {

class Component;
class Engine;
class SceneObject;

// What the keyboard, a gamepad or the mouse wheel asks of the menus.
enum class NavCommand { Up, Down, Left, Right, Next, Previous, Submit, Cancel, ScrollBack, ScrollForward };

// Keyboard and gamepad use of the widgets. The focus is one interactable Button, Toggle or Slider of the
// topmost shown FocusScope (the whole scene when none is shown), drawn with a ring once a key was used:
//   - Up/Down/Left/Right move it to the nearest widget that way; Next/Previous (Tab) go through the widgets
//     in drawing order, wrapping;
//   - with a UiArrows in the scope, its direction (and the wheel, ScrollBack/ScrollForward) steps it,
//   whatever
//     has the focus;
//   - otherwise Left/Right on a focused Slider move its value by a twentieth of its range;
//   - Submit clicks the focused Button or Toggle; Cancel clicks the scope's back button.
// A focused widget that is hidden or greyed out hands the focus to the nearest one; a panel that opens takes
// it to its `first` widget, and when it closes the focus goes back to where it was below.
// A touch or click hides the ring until the next key. Commands queued between frames run after the widgets'
// layout, before the components' update, in order.
class UiFocus : public EngineSystem {
public:
    explicit UiFocus(Engine& engine);
    static UiFocus& of(Engine& engine);

    void queue(NavCommand command) { pending_.push_back(command); }

    // While a page that reads the keys itself is up (the controls page, the help), the widgets below it hear
    // nothing: commands are dropped and UiSystem gives them no touches. `owner` is whoever holds them; each
    // releases its own hold.
    void holdKeys(const void* owner, bool held);
    bool keysHeld() const { return !holders_.empty(); }
    // While the keys fly the aircraft, they move no focus ring over the HUD: commands are dropped (touches
    // still press the HUD's buttons).
    void setSteering(bool on) { steering_ = on; }

    // The focused widget, or null.
    Component* focused() const { return focused_.get(); }
    void setFocus(Component* widget);
    // The ring is drawn.
    bool ringVisible() const { return ringVisible_ && focused_.get(); }
    // Where the ring goes this frame (GUI pixels) with its canvas scale; false when nothing is focused.
    bool focusRect(Rect& rect, float& scale) const;
    // A FocusScope is shown: the screen is a menu that the keys navigate (rather than fly).
    bool navigating() const { return navigating_; }

    void beforeUpdate() override;
    void sceneUnloading(Scene& scene) override;

private:
    struct Candidate {
        Ref<Component> widget;
        Rect rect;
    };

    void collect();
    void run(NavCommand c);
    void move(NavCommand c);
    void cycle(int step);
    void focusCancel();
    bool stepArrows(bool forward, bool verticalKeys, bool wheel);
    int indexOf(const Component* widget) const;

    Engine& engine_;
    std::vector<NavCommand> pending_;
    std::vector<Candidate> candidates_;
    Ref<SceneObject> scope_;
    Ref<Component> focused_;
    Ref<SceneObject> focusScopeAtPick_;
    struct Remembered {
        Ref<SceneObject> scope;
        Ref<Component> widget;
    };
    std::vector<Remembered> remembered_; // the focus each scope had when another took over
    Rect lastRect_; // where the focus was last seen, for handing it on when its widget goes
    bool hasLastRect_ = false;
    bool ringVisible_ = false;
    bool navigating_ = false;
    std::vector<const void*> holders_;
    MarkedHolders<FocusScope> scopes_;
    bool steering_ = false;
};

} // namespace engine
