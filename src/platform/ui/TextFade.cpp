/*
 * Drives the opacity of the Text beside it from the time since its string last changed. start
 * notes the string and opacity, then update restarts or advances the clock and writes the alpha.
 */
#include "platform/ui/TextFade.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace engine {

void TextFade::reflect(Reflector& r) {
    r.field("HoldSeconds", HoldSeconds, {0.0f, 3600.0f}).help("Seconds shown in full after the text changes");
    r.field("FadeSeconds", FadeSeconds, {0.0f, 3600.0f}).help("Seconds it takes to fade out");
}

void TextFade::start() {
    if (const Text* t = object().getComponent<Text>()) {
        shown_ = t->text();
        // Kept apart because update overwrites color.a.
        alpha_ = t->color.a;
    }
}

void TextFade::update() {
    Text* t = object().getComponent<Text>();
    if (!t) return;
    if (t->text() != shown_) {
        shown_ = t->text();
        since_ = 0.0f;
    } else {
        // Real time: a banner shown as the game pauses (a bonus choice) still goes.
        since_ += time().unscaledDeltaTime();
    }
    // Negative during the hold, so it clamps to 0. With a 3 s hold and 1 s fade, 3.25 s gives
    // 0.25.
    const float fade = FadeSeconds > 0.0f ? (since_ - HoldSeconds) / FadeSeconds : (since_ > HoldSeconds ? 1.0f : 0.0f);
    t->color.a = alpha_ * (1.0f - std::clamp(fade, 0.0f, 1.0f));
}

} // namespace engine
