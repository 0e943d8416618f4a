// A banner announces and gets out of the way: full for the hold time, then faded out; a new text shows again.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFade.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFade, HoldsThenFadesAndANewTextShowsAgain) {
    engine::Engine engine;
    engine::SceneObject& o = engine.activeScene().createObject("Banner");
    engine::Text& text = o.addComponent<engine::Text>();
    text.setText("Wave 1 - Scouts");
    engine::TextFade& fade = o.addComponent<engine::TextFade>();
    fade.HoldSeconds = 3.0f;
    fade.FadeSeconds = 1.0f;
    auto run = [&](float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine.frame(0.05f);
    };
    run(2.9f);
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);
    run(0.6f);
    EXPECT_NEAR(text.color.a, 0.5f, 0.06f);
    run(1.0f);
    EXPECT_FLOAT_EQ(text.color.a, 0.0f);
    engine.time().setTimeScale(0.0f); // a paused game changes nothing
    text.setText("Wave Completed!");
    engine.frame(0.05f);
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);
    run(5.0f);
    EXPECT_FLOAT_EQ(text.color.a, 0.0f) << "fades on real time while the game stands still";
}

} // namespace
