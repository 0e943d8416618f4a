/*
 * Routes pointer touches and key-driven button events to the widgets of the active scene. Each
 * update lays the scene out into elements_, applies the button events, then walks the touches. A
 * touch that begins on a widget creates a capture, which ties the finger to that widget until the
 * touch ends, is cancelled or loses its widget. Hit tests and slider drags read elements_, so the
 * layout has to be current before touches are handled.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFocus.h"

#include <algorithm>

namespace engine {

namespace {

// The widget of an object that takes touches, if any.
Component* touchTarget(const SceneObject& o) {
    // An object with several of these is represented by the first enabled one in this order; a
    // disabled one lets the touch through to whatever lies below.
    if (Button* b = o.getComponent<Button>(); b && b->enabled()) return b;
    if (Toggle* t = o.getComponent<Toggle>(); t && t->enabled()) return t;
    if (Slider* s = o.getComponent<Slider>(); s && s->enabled()) return s;
    return nullptr;
}

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    // Made first, Input samples the touches before this system reads them each frame.
    Input::of(engine);
}

UiSystem& UiSystem::of(Engine& engine) { return engine.system<UiSystem>(); }

// The flip is its own inverse, so both directions share one formula: on a 720 pixel high screen y
// 700 becomes 20, and 20 becomes 700.
Vector2 UiSystem::toGui(Vector2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }
Vector2 UiSystem::toInput(Vector2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

const std::vector<UiElement>& UiSystem::layout() {
    layoutCache_.layout(engine_.activeScene(), Screen::width(), Screen::height(), elements_);
    return elements_;
}

Component* UiSystem::widgetAt(Vector2 gui) const {
    // Later elements are drawn over earlier ones, so the search runs backwards and the first hit
    // is the topmost.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->rect.contains(gui)) continue;
        // The object may have gone since the layout; its leftover element is passed over. Objects
        // without a touch widget, such as plain labels, don't block the search either.
        const SceneObject* o = it->object.get();
        if (!o) continue;
        if (Component* c = touchTarget(*o)) return c;
    }
    return nullptr;
}

bool UiSystem::overWidget(int fingerId) const {
    return std::find(fingersOverWidgets_.begin(), fingersOverWidgets_.end(), fingerId) !=
           fingersOverWidgets_.end();
}

bool UiSystem::overWidget(Vector2 inputPosition) const { return widgetAt(toGui(inputPosition)) != nullptr; }

// The returned pointer reaches into elements_, so it must not be kept across a new layout.
const UiElement* UiSystem::elementOf(const Component& widget) const {
    for (const UiElement& e : elements_)
        if (e.object == &widget.object()) return &e;
    return nullptr;
}

// Does nothing for other widget types, which lets handleTouches call it for whatever was hit. With
// the rectangle at x 100 and 200 wide, a finger at x 150 gives 0.25; beyond the ends the value
// passed on is below 0 or above 1. The width check prevents a division by zero.
void UiSystem::dragSlider(Component& widget, Vector2 gui) const {
    auto* slider = dynamic_cast<Slider*>(&widget);
    if (!slider || !slider->interactable) return;
    const UiElement* e = elementOf(widget);
    if (!e || e->rect.width <= 0.0f) return;
    slider->setNormalizedValue((gui.x - e->rect.x) / e->rect.width);
}

void UiSystem::beforeUpdate() {
    // Button events run before the early return below, so they still reach their buttons while the
    // pointer is being answered elsewhere.
    layout();
    handleButtonEvents();
    // The controls page or the help lies over the widgets and answers the pointer itself.
    if (const auto* focus = engine_.findSystem<UiFocus>(); focus && focus->keysHeld()) return;
    handleTouches();
}

void UiSystem::handleButtonEvents() {
    const Scene& scene = engine_.activeScene();
    for (const Input::ButtonEvent& ev : Input::of(engine_).buttonEvents()) {
        Button* button = nullptr;
        for (const auto& o : scene.objects()) {
            if (o->name() != ev.button || !o->activeInHierarchy() || o->pendingDestroy()) continue;
            button = o->getComponent<Button>();
            // An object with the right name but no Button doesn't stop the search; a later
            // namesake can still answer.
            if (button) break;
        }
        if (!button) continue;
        if (ev.pressed)
            button->press();
        else
            button->release(true);
    }
}

void UiSystem::handleTouches() {
    fingersOverWidgets_.clear();
    const std::vector<Touch>& touches = Input::of(engine_).touches();
    // A capture whose finger is gone (or whose widget was destroyed or hidden) lapses.
    std::erase_if(captures_, [&](const Capture& c) {
        // The loop below dereferences the captured widget without a null check, so dead captures
        // have to be dropped first.
        Component* w = c.widget.get();
        if (!w || !elementOf(*w)) return true;
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == c.fingerId; });
    });

    for (const Touch& t : touches) {
        const Vector2 gui = toGui(t.position);
        auto cap = std::find_if(captures_.begin(), captures_.end(),
                                [&](const Capture& c) { return c.fingerId == t.fingerId; });
        // Only the beginning of a touch can capture, and the topmost widget takes it even when not
        // interactable.
        if (t.phase == TouchPhase::Began && cap == captures_.end()) {
            Component* target = widgetAt(gui);
            if (!target) continue;
            fingersOverWidgets_.push_back(t.fingerId);
            captures_.push_back(Capture{t.fingerId, Ref<Component>(target)});
            if (auto* b = dynamic_cast<Button*>(target)) b->press();
            dragSlider(*target, gui);
            continue;
        }
        if (cap == captures_.end()) {
            // A finger that slid onto a widget from elsewhere is reported as over it, but never
            // presses or drags it.
            if (widgetAt(gui)) fingersOverWidgets_.push_back(t.fingerId);
            continue;
        }
        fingersOverWidgets_.push_back(t.fingerId);
        Component& widget = *cap->widget.get();
        const bool ended = t.phase == TouchPhase::Ended;
        const bool finished = ended || t.phase == TouchPhase::Canceled;
        // The final position of an ended touch still moves the slider; a cancelled one leaves the
        // value where it was.
        if (t.phase != TouchPhase::Canceled) dragSlider(widget, gui);
        if (finished) {
            const UiElement* e = elementOf(widget);
            const bool inside = ended && e && e->rect.contains(gui);
            // Invalidates cap. The widget reference stays usable because it refers to the
            // component and not to the capture entry.
            captures_.erase(cap);
            if (auto* b = dynamic_cast<Button*>(&widget)) b->release(inside);
            if (auto* tg = dynamic_cast<Toggle*>(&widget); tg && inside) tg->click();
        }
    }
}

// The stored elements and captures refer to objects of the outgoing scene. Until the next layout,
// hit tests find nothing.
void UiSystem::sceneUnloading(Scene&) {
    captures_.clear();
    fingersOverWidgets_.clear();
    elements_.clear();
}

} // namespace engine
