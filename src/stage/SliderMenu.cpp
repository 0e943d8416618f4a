/*
 * Keeps one scroll value between 0 and 1 and derives the selected slide, every slide's place and
 * look, and the visibility of the arrow buttons from it. The value is read from the scrollbar of
 * the current direction when there is one, otherwise from a private copy. Each update applies
 * dragging, saves the selected index in the profile, eases the value and then lays out the slides.
 * The arrow handlers only set a goal for later updates to ease towards. Starting a stage reads the
 * index back from the profile, so it relies on the selection that update stored.
 */
#include "stage/SliderMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "stage/StageMessages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace keys = profile::keys;

namespace {

// Covers a share of the remaining distance, so repeated calls slow down as they near the goal:
// from 0 to 1 at 0.1 gives 0.1, 0.19, 0.271. The clamp on the factor keeps a step from
// overshooting.
float ease(float from, float to, float factor) { return from + (to - from) * std::clamp(factor, 0.0f, 1.0f); }

engine::Color ease(engine::Color a, engine::Color b, float f) {
    return {ease(a.r, b.r, f), ease(a.g, b.g, f), ease(a.b, b.b, f), ease(a.a, b.a, f)};
}

} // namespace

void SlideAnimation::reflect(engine::Reflector& r) {
    r.field("Enabled", Enabled).help("Animate the slide");
    r.field("Offset", Offset).help("Move, reference pixels");
    r.field("Scale", Scale).help("Size factor");
    r.field("Color", Color).help("Tint");
    r.field("Transition", Transition).help("Share of the way eased towards these values per frame");
}

void SliderMenu::reflect(engine::Reflector& r) {
    r.field("Slides", Slides).help("The slides in order");
    r.field("ScrollType", ScrollType).help("0 horizontal, 1 vertical");
    r.field("HorizontalScrollbar", HorizontalScrollbar).help("Bar holding the horizontal scroll position");
    r.field("VerticalScrollbar", VerticalScrollbar).help("Bar holding the vertical scroll position");
    r.field("PreviousButtonObject", PreviousButtonObject).help("Previous button, hidden on the first slide");
    r.field("NextButtonObject", NextButtonObject).help("Next button, hidden on the last slide");
    r.field("ButtonTransition", ButtonTransition)
        .help("Share of the way eased per frame after a button press");
    r.field("MagnetTransition", MagnetTransition)
        .help("Share of the way eased per frame onto the nearest slide");
    r.field("SliderMagnet", SliderMagnet).help("Settle on the nearest slide when let go");
    r.field("SlideSize", SlideSize).help("Size of a slide, reference pixels");
    r.field("Margin", Margin).help("Gap between slides, reference pixels");
    r.field("SlidesInView", SlidesInView).help("Slides shown at once");
    r.field("PreviousSlide", PreviousSlide).help("How the slide before the selected one is drawn");
    r.field("ActiveSlide", ActiveSlide).help("How the selected slide is drawn");
    r.field("NextSlide", NextSlide).help("How the slide after the selected one is drawn");
    r.state("n", n).help("Index of the last slide");
    r.state("ScrollStep", ScrollStep).help("Scroll position from one slide to the next");
    r.state("k", k).help("Scroll position a button press eases to");
    r.state("ButtonClicked", ButtonClicked).help("A button press is easing the scroll");
    r.method(msgs::NextButton, &SliderMenu::NextButton);
    r.method(msgs::PreviousButton, &SliderMenu::PreviousButton);
    r.method(msgs::StoryMode, &SliderMenu::StoryMode);
    r.method(msgs::DeathMatch, &SliderMenu::DeathMatch);
}

// Any ScrollType other than 1 counts as horizontal. The result may be null, in which case value()
// and setValue() work on value_ alone.
engine::Slider* SliderMenu::scrollbar() const {
    return ScrollType == 1 ? VerticalScrollbar.get() : HorizontalScrollbar.get();
}

// The bar takes precedence over value_, so a bar the player moves directly scrolls the slides
// without any message to this class.
float SliderMenu::value() const {
    if (const engine::Slider* s = scrollbar()) return s->normalizedValue();
    return value_;
}

// The clamped value is kept in value_ even when a bar exists; every scroll change made here passes
// through this clamp.
void SliderMenu::setValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    if (engine::Slider* s = scrollbar()) s->setNormalizedValue(value_);
}

// Rounds to the nearest slide. With five slides the step is 0.25, so a value of 0.4 gives 1.6,
// plus 0.5 is 2.1, and the floor selects index 2. With one slide or none the answer is 0.
int SliderMenu::selected() const {
    if (n <= 0.0f) return 0;
    const int i = static_cast<int>(std::floor(value() / ScrollStep + 0.5f));
    return std::clamp(i, 0, static_cast<int>(n));
}

void SliderMenu::start() {
    // The carousel opens on the stage shown last.
    n = static_cast<float>(std::max<std::size_t>(Slides.size(), 1) - 1);
    // Five slides give n = 4 and a step of 0.25. With a single slide n is 0, and the step falls
    // back to 1 to avoid a division by zero.
    ScrollStep = n > 0.0f ? 1.0f / n : 1.0f;
    const int last = profile::get(profile::store(engine()), keys::activescene);
    // A saved index outside the slide list is ignored and the scroll value stays as it was.
    if (last >= 0 && static_cast<float>(last) <= n) setValue(static_cast<float>(last) * ScrollStep);
    looks_.assign(Slides.size(), SlideLook{});
    // The sizes must be read before the first place(), which overwrites each rect's size with a
    // scaled one. Reading them later would apply the scale on top of itself.
    baseSizes_.clear();
    for (const auto& ref : Slides) {
        const engine::SceneObject* o = ref.get();
        const engine::UiRect* rect = o ? o->getComponent<engine::UiRect>() : nullptr;
        baseSizes_.push_back(rect ? rect->size : SlideSize);
    }
    place();
}

// Counts every touch still down, including one on a widget, so holding a button also suspends the
// magnet even though drag() ignores that finger.
bool SliderMenu::pointerHeld() const {
    for (const engine::Touch& t : engine::Input::of(engine()).touches())
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) return true;
    return false;
}

// A finger (or the mouse) held on the carousel and not on a widget drags the slides along.
void SliderMenu::drag() {
    if (n <= 0.0f) return;
    const auto* ui = engine().findSystem<engine::UiSystem>();
    const engine::Canvas* canvas = object().getComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scale() : 1.0f;
    // The distance between neighbouring slides, brought from reference pixels to the scale of the
    // touch deltas: 520 + 40 at canvas scale 1.5 is 840.
    const float pitch = (ScrollType == 1 ? SlideSize.y + Margin.y : SlideSize.x + Margin.x) * scale;
    if (pitch <= 0.0f) return;
    for (const engine::Touch& t : engine::Input::of(engine()).touches()) {
        if (t.phase != engine::TouchPhase::Moved) continue;
        if (ui && ui->overWidget(t.fingerId)) continue;
        const float along = ScrollType == 1 ? -t.deltaPosition.y : t.deltaPosition.x;
        // Dragging by one pitch moves one slide. With a pitch of 560 and a step of 0.25, 280
        // pixels to the right lowers the value by 0.125, half a slide towards the start. Several
        // moving fingers add up.
        setValue(value() - along / pitch * ScrollStep);
    }
}

void SliderMenu::update() {
    // Worked out again each frame so that a change in the number of slides is followed; selected()
    // and drag() below depend on both values.
    n = static_cast<float>(std::max<std::size_t>(Slides.size(), 1) - 1);
    ScrollStep = n > 0.0f ? 1.0f / n : 1.0f;
    const bool held = pointerHeld();
    if (held) {
        // Touching the screen abandons a button's easing, which would otherwise pull against the
        // finger.
        ButtonClicked = false;
        drag();
    }
    // Taken after the drag and before the easing, so the stored index and the magnet's goal both
    // follow this frame's finger movement.
    const int sel = selected();
    profile::set(profile::store(engine()), keys::activescene, sel);
    if (SliderMagnet && !held)
        setValue(ease(value(), static_cast<float>(sel) * ScrollStep, MagnetTransition));
    // Runs after the magnet, which still pulls towards the old slide. At 0.1 each, the two would
    // balance about 0.53 of a step along, just past halfway, so the selection flips to the
    // neighbour and the magnet then helps.
    if (ButtonClicked) setValue(ease(value(), k, ButtonTransition));
    place();
}

void SliderMenu::place() {
    // A changed slide count resets every look to neutral, and the easing starts again from there.
    if (looks_.size() != Slides.size()) looks_.assign(Slides.size(), SlideLook{});
    const int sel = selected();
    const float at = value() * n; // the slide index the view is centred on, fractional
    for (std::size_t i = 0; i < Slides.size(); ++i) {
        engine::SceneObject* o = Slides[i].get();
        if (!o) continue;
        const int d = static_cast<int>(i) - sel;
        // Slides further out take their neighbour's look, so the row reads as one carousel.
        const SlideAnimation* anim = d == 0 ? &ActiveSlide : d < 0 ? &PreviousSlide : &NextSlide;
        // The look persists between frames, which is what lets it ease. If the chosen animation is
        // disabled, the slide keeps the look it last had.
        SlideLook& look = looks_[i];
        if (anim && anim->Enabled) {
            look.offset = {ease(look.offset.x, anim->Offset.x, anim->Transition),
                           ease(look.offset.y, anim->Offset.y, anim->Transition)};
            look.scale = {ease(look.scale.x, anim->Scale.x, anim->Transition),
                          ease(look.scale.y, anim->Scale.y, anim->Transition)};
            look.color = ease(look.color, anim->Color, anim->Transition);
        }
        // Signed distance from the centre of the view, in slides. With SlidesInView at 3 the limit
        // below is 1.75, so both neighbours stay visible while a slide is partly scrolled.
        const float slot = static_cast<float>(i) - at;
        // Slides far out of view are hidden (and cost nothing to draw).
        const bool inView = std::abs(slot) <= static_cast<float>(SlidesInView) * 0.5f + 0.25f;
        if (o->activeSelf() != inView) o->setActive(inView);
        if (engine::UiRect* r = o->getComponent<engine::UiRect>()) {
            // Slides added after start() have no recorded size and use SlideSize.
            const engine::Vector2 base = i < baseSizes_.size() ? baseSizes_[i] : SlideSize;
            r->size = {base.x * look.scale.x, base.y * look.scale.y};
            if (ScrollType == 1)
                r->position = {look.offset.x, slot * (SlideSize.y + Margin.y) + look.offset.y};
            else
                r->position = {slot * (SlideSize.x + Margin.x) + look.offset.x, look.offset.y};
        }
        if (engine::Image* img = o->getComponent<engine::Image>()) img->color = look.color;
    }
    if (engine::SceneObject* p = PreviousButtonObject.get()) p->setActive(sel > 0);
    if (engine::SceneObject* nx = NextButtonObject.get()) nx->setActive(static_cast<float>(sel) < n);
}

// The goal is one step from the current value, not from the selected slide, and stops at the last
// slide. At 0.25 with a step of 0.25, k becomes 0.5.
void SliderMenu::NextButton() {
    k = std::clamp(value() + ScrollStep, 0.0f, 1.0f);
    ButtonClicked = true;
}

void SliderMenu::PreviousButton() {
    k = std::clamp(value() - ScrollStep, 0.0f, 1.0f);
    ButtonClicked = true;
}

// Mode 1 is story and 0 is deathmatch. The mode is saved before the index is checked, so it is
// stored even when no stage starts.
void SliderMenu::start(int mode) {
    engine::PrefStore& s = profile::store(engine());
    profile::set(s, keys::GameMode, mode);
    const int index = profile::get(s, keys::activescene);
    // The index comes from the slide list but is used on the Stages table, whose length is
    // independent of it.
    if (index < 0 || index >= static_cast<int>(profile::Stages.size())) return;
    const profile::Stage& stage = profile::Stages[static_cast<std::size_t>(index)];
    engine::Log::line("Starting stage " + std::to_string(stage.number) + " (" + std::string(stage.scene) +
                      ") in " + (mode == 1 ? "story mode" : "deathmatch"));
    engine().scenes().fadeTo(std::string(stage.scene), engine::Color::black(), 2.0f);
}

void SliderMenu::StoryMode() { start(1); }
void SliderMenu::DeathMatch() { start(0); }
