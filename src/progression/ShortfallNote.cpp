/*
 * Answers a refused purchase on the price itself. A shop calls refusePrice, which finds or adds
 * the component on the label's object and calls show; show starts two separate countdowns, and
 * update runs them down, moving the label from side to side and hiding the note at the end. The
 * rest position saved by show is the base of each swing, so it must be taken only while the label
 * stands still.
 */
#include "progression/ShortfallNote.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "profile/ProfileKeys.h"

#include <cmath>

namespace progression {

namespace keys = profile::keys;

std::string shortfallMessage(profile::BalanceKey lacking) {
    // A key that matches none of the three tests gets the skin star text, so another currency
    // needs a test of its own here.
    if (lacking == keys::Coins) return "Not enough coins";
    if (lacking == keys::Diamonds) return "Not enough diamonds";
    if (lacking == keys::RedDiamonds) return "Not enough red diamonds";
    return "Not enough skin stars";
}

void ShortfallNote::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("ShakeSeconds", ShakeSeconds).help("How long a refused price shakes, seconds");
    r.field("ShakeDistance", ShakeDistance).help("How far a refused price shakes to each side, pixels");
    r.field("NoteSeconds", NoteSeconds).help("How long the \"Not enough ...\" note shows, seconds");
}

engine::Text* ShortfallNote::note() {
    if (engine::Text* t = note_.get()) return t;
    // Made once, under the price it explains, in the shops' warning red.
    engine::Scene& scene = object().scene();
    engine::SceneObject& o = scene.createObject("Shortfall", &object());
    engine::Scene::Batch batch(scene);
    auto& rect = o.addComponent<engine::UiRect>();
    rect.anchor = engine::UiAnchor::LowerCenter;
    rect.pivot = {0.5f, 0.0f};
    rect.position = {0.0f, 2.0f};
    rect.size = {220.0f, 24.0f};
    auto& text = o.addComponent<engine::Text>();
    text.fontSize = 18;
    text.color = {1.0f, 0.47f, 0.45f, 1.0f};
    text.alignment = engine::TextAnchor::MiddleCenter;
    note_ = &text;
    return &text;
}

void ShortfallNote::show(profile::BalanceKey lacking) {
    if (engine::Text* t = note()) {
        t->setText(shortfallMessage(lacking));
        t->object().setActive(true);
    }
    if (auto* rect = object().getComponent<engine::UiRect>()) {
        if (shakeLeft_ <= 0.0f) rest_ = rect->position; // a second press while shaking keeps the first rest
        shakeLeft_ = ShakeSeconds;
    }
    // Each press restarts the full time, so repeated presses keep the note up with the text of the
    // latest currency.
    noteLeft_ = NoteSeconds;
}

bool ShortfallNote::noteVisible() const {
    const engine::Text* t = note_.get();
    return t && t->object().activeInHierarchy();
}

std::string ShortfallNote::noteText() const {
    const engine::Text* t = note_.get();
    return t ? t->text() : std::string();
}

void ShortfallNote::update() {
    // Menu time: the feedback runs on even when the game's time is stopped.
    const float dt = engine().time().unscaledDeltaTime();
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ -= dt;
        if (auto* rect = object().getComponent<engine::UiRect>()) {
            // The last step usually overshoots zero; clamping makes the sine 0 and puts the price
            // back at rest_. With the defaults and 0.2 s left, the swing is sin(10) * 8 * 0.5,
            // about -2.2 pixels.
            const float left = std::fmax(shakeLeft_, 0.0f);
            // A few swings that die away, back exactly at rest at the end.
            const float swing =
                std::sin(left * 50.0f) * ShakeDistance * (left / std::fmax(ShakeSeconds, 1e-3f));
            rect->position = {rest_.x + swing, rest_.y};
        }
    }
    if (noteLeft_ > 0.0f) {
        noteLeft_ -= dt;
        if (noteLeft_ <= 0.0f)
            if (engine::Text* t = note_.get()) t->object().setActive(false);
    }
}

void refusePrice(engine::Text* priceLabel, profile::BalanceKey lacking) {
    if (!priceLabel) return;
    engine::SceneObject& o = priceLabel->object();
    auto* feedback = o.getComponent<ShortfallNote>();
    // Reusing the component keeps one rest position per label; a second one could take a shifted
    // position for its rest.
    if (!feedback) feedback = &o.addComponent<ShortfallNote>();
    feedback->show(lacking);
}

} // namespace progression
