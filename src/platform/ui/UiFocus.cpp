#include "platform/ui/UiFocus.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiArrows.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// An object with several widgets is focused through the first usable one in this order, so a
// greyed-out Button does not hide a working Toggle beside it.
Component* focusable(const SceneObject& o) {
    if (Button* b = o.getComponent<Button>(); b && b->enabled() && b->interactable) return b;
    if (Toggle* t = o.getComponent<Toggle>(); t && t->enabled() && t->interactable) return t;
    if (Slider* s = o.getComponent<Slider>(); s && s->enabled() && s->interactable) return s;
    return nullptr;
}

// A null scope stands for the whole scene. The scope object itself counts as inside, so a widget
// may sit on the same object as its FocusScope.
bool inside(const SceneObject& o, const SceneObject* scope) {
    return !scope || &o == scope || o.transform().isChildOf(scope->transform());
}

} // namespace

UiFocus::UiFocus(Engine& engine) : engine_(engine) {
    // Made after the widget system, so each frame's layout is ready when the commands run.
    UiSystem::of(engine);
}

UiFocus& UiFocus::of(Engine& engine) { return engine.system<UiFocus>(); }

// The widget is taken unchecked. The next collect() keeps it only if the scope is unchanged and it
// is a candidate; null empties the focus, which stays empty until a key or a change of scope fills
// it.
void UiFocus::setFocus(Component* widget) { focused_ = Ref<Component>(widget); }

int UiFocus::indexOf(const Component* widget) const {
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i].widget.get() == widget) return static_cast<int>(i);
    return -1;
}

// Matches by object, since a layout element names the object and not the widget component. When it
// returns false, rect and scale are left untouched.
bool UiFocus::focusRect(Rect& rect, float& scale) const {
    const Component* f = focused_.get();
    if (!f) return false;
    for (const UiElement& e : UiSystem::of(engine_).elements())
        if (e.object.get() == &f->object()) {
            rect = e.rect;
            scale = e.scale;
            return true;
        }
    return false;
}

void UiFocus::collect() {
    const std::vector<UiElement>& elements = UiSystem::of(engine_).elements();
    SceneObject* scope = nullptr;
    // The layout is this frame's; a click may have hidden part of it since.
    auto shown = [](const SceneObject* o) { return o && o->activeInHierarchy(); };
    for (const UiElement& e : elements)
        if (SceneObject* o = e.object.get(); shown(o))
            if (const FocusScope* s = o->getComponent<FocusScope>(); s && s->enabled()) scope = o;
    // An object without a UiRect is not laid out; a scope may sit on one, so look for those too.
    navigating_ = scope != nullptr;
    if (!scope)
        if (FocusScope* s = scopes_.first(engine_.activeScene()); s && s->isActiveAndEnabled()) {
            scope = &s->object();
            navigating_ = true;
        }
    scope_ = Ref<SceneObject>(scope);
    candidates_.clear();
    for (const UiElement& e : elements) {
        const SceneObject* o = e.object.get();
        if (!shown(o) || e.rect.width <= 0.0f || e.rect.height <= 0.0f || !inside(*o, scope)) continue;
        if (Component* c = focusable(*o)) candidates_.push_back({Ref<Component>(c), e.rect});
    }
    if (const int at = indexOf(focused_.get()); at >= 0) {
        lastRect_ = candidates_[static_cast<std::size_t>(at)].rect;
        hasLastRect_ = true;
    }
    // A panel that opens takes the focus to its first widget, and back on the screen below the focus returns
    // to where it was; a focus that was hidden or greyed out goes to the nearest widget.
    const bool scopeChanged = focusScopeAtPick_.get() != scope;
    if (!scopeChanged && (!focused_.get() || indexOf(focused_.get()) >= 0)) return;
    Component* pick = nullptr;
    if (scopeChanged) {
        std::erase_if(remembered_, [](const Remembered& r) { return !r.scope.get(); });
        for (const Remembered& r : remembered_)
            if (r.scope.get() == scope && indexOf(r.widget.get()) >= 0) pick = r.widget.get();
        if (SceneObject* left = focusScopeAtPick_.get(); left && focused_.get()) {
            std::erase_if(remembered_, [&](const Remembered& r) { return r.scope.get() == left; });
            remembered_.push_back({Ref<SceneObject>(left), focused_});
        }
    }
    if (!scopeChanged && hasLastRect_) {
        // The focused widget went away (a buy button gave way to another): the nearest one takes over.
        float best = std::numeric_limits<float>::max();
        for (const Candidate& c : candidates_) {
            const Vector2 d = c.rect.center() - lastRect_.center();
            if (const float dist = d.x * d.x + d.y * d.y; dist < best) {
                best = dist;
                pick = c.widget.get();
            }
        }
    }
    if (const FocusScope* s = scope ? scope->getComponent<FocusScope>() : nullptr; s && !pick)
        if (Button* first = s->first.get(); first && indexOf(first) >= 0) pick = first;
    if (!pick && !candidates_.empty()) pick = candidates_.front().widget.get();
    focused_ = Ref<Component>(pick);
    focusScopeAtPick_ = Ref<SceneObject>(scope);
    hasLastRect_ = false;
}

void UiFocus::holdKeys(const void* owner, bool held) {
    std::erase(holders_, owner);
    if (held) holders_.push_back(owner);
}

void UiFocus::beforeUpdate() {
    collect();
    const Input& input = Input::of(engine_);
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began) ringVisible_ = false;
    std::vector<NavCommand> commands;
    commands.swap(pending_);
    if (keysHeld() || steering_) return;
    // Escape reaches the game as a key of its own (Input::escapeDown), also from a replay; a panel with no
    // way back takes it as the move to its way out.
    if (input.escapeDown()) focusCancel();
    for (NavCommand c : commands) {
        run(c);
        collect(); // a click may have opened or closed a panel
    }
}

void UiFocus::cycle(int step) {
    if (candidates_.empty()) return;
    const int n = static_cast<int>(candidates_.size());
    const int at = indexOf(focused_.get());
    // The remainder of a negative number is negative in C++, hence the added n: with n = 4, at = 0
    // and step = -1 it gives (-1 + 4) % 4 = 3, the last widget. With no focus, going forward
    // starts at the first and going back at the last.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    focused_ = candidates_[static_cast<std::size_t>(next)].widget;
}

// The topmost matching UiArrows in the scope is used; the wheel steps it whichever way it runs.
// True means the command is used up, even if the carousel has no calls bound. The component is not
// read after invokeAll(), as a handler may destroy it.
bool UiFocus::stepArrows(bool forward, bool verticalKeys, bool wheel) {
    const UiArrows* arrows = nullptr;
    for (const UiElement& e : UiSystem::of(engine_).elements())
        if (const SceneObject* o = e.object.get(); o && o->activeInHierarchy())
            if (const UiArrows* a = o->getComponent<UiArrows>();
                a && a->enabled() && inside(*o, scope_.get()) && (wheel || a->vertical == verticalKeys))
                arrows = a;
    if (!arrows) return false;
    invokeAll(forward ? arrows->onNext : arrows->onPrevious);
    return true;
}

void UiFocus::move(NavCommand c) {
    const bool horizontal = c == NavCommand::Left || c == NavCommand::Right;
    const bool forward = c == NavCommand::Right || c == NavCommand::Down;
    // A carousel (UiArrows) turns with its keys whatever has the focus, its own scrollbar included; a slider
    // elsewhere moves its value.
    if (stepArrows(forward, !horizontal, false)) return;
    if (auto* slider = dynamic_cast<Slider*>(focused_.get()); slider && horizontal) {
        slider->setNormalizedValue(slider->normalizedValue() + (forward ? 0.05f : -0.05f));
        return;
    }
    const int at = indexOf(focused_.get());
    if (at < 0) {
        cycle(1);
        return;
    }
    const Vector2 from = candidates_[static_cast<std::size_t>(at)].rect.center();
    float best = std::numeric_limits<float>::max();
    int pick = -1;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (static_cast<int>(i) == at) continue;
        const Vector2 to = candidates_[i].rect.center();
        const float along = horizontal ? to.x - from.x : to.y - from.y;
        const float across = horizontal ? to.y - from.y : to.x - from.x;
        const float ahead = forward ? along : -along;
        // Only what lies that way: ahead, and no more than twice as far to the side as ahead.
        if (ahead <= 1.0f || std::abs(across) > 2.0f * ahead) continue;
        // Straight ahead wins over a nearer widget off to the side.
        const float score = std::abs(along) + 2.0f * std::abs(across);
        if (score < best) {
            best = score;
            pick = static_cast<int>(i);
        }
    }
    if (pick >= 0) focused_ = candidates_[static_cast<std::size_t>(pick)].widget;
}

void UiFocus::run(NavCommand c) {
    ringVisible_ = true;
    switch (c) {
    case NavCommand::Up:
    case NavCommand::Down:
    case NavCommand::Left:
    case NavCommand::Right: move(c); break;
    case NavCommand::Next: cycle(1); break;
    case NavCommand::Previous: cycle(-1); break;
    case NavCommand::ScrollBack:
    case NavCommand::ScrollForward:
        ringVisible_ = focused_.get() != nullptr;
        stepArrows(c == NavCommand::ScrollForward, false, true);
        break;
    case NavCommand::Submit:
        if (auto* b = dynamic_cast<Button*>(focused_.get()))
            b->click();
        else if (auto* t = dynamic_cast<Toggle*>(focused_.get()))
            t->click();
        else if (!focused_.get())
            cycle(1);
        break;
    case NavCommand::Cancel:
        if (const SceneObject* scope = scope_.get())
            if (const FocusScope* s = scope->getComponent<FocusScope>()) {
                if (Button* back = s->back.get(); back && back->isActiveAndEnabled())
                    back->click();
                else
                    focusCancel();
            }
        break;
    }
}

void UiFocus::focusCancel() {
    const SceneObject* scope = scope_.get();
    const FocusScope* s = scope ? scope->getComponent<FocusScope>() : nullptr;
    if (!s || s->back.get()) return;
    if (Button* to = s->cancelFocus.get(); to && indexOf(to) >= 0) {
        focused_ = Ref<Component>(to);
        ringVisible_ = true;
    }
}

// Commands meant for the old menu are dropped with its references. Clearing focusScopeAtPick_
// makes the next scene's first scope count as a change, so it picks a focus; ringVisible_ is kept,
// so a keyboard user still sees the ring there.
void UiFocus::sceneUnloading(Scene&) {
    pending_.clear();
    candidates_.clear();
    scope_ = {};
    focused_ = {};
    focusScopeAtPick_ = {};
    remembered_.clear();
    hasLastRect_ = false;
    navigating_ = false;
}

} // namespace engine
