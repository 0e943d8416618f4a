#include "platform/ui/BindingsText.h"
#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/InputMapping.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The card's wording follows the device in the player's hand and puts the current bindings in.
TEST(BindingsText, SpeaksOfTheDeviceInUseWithItsBindings) {
    Engine engine;
    SceneObject& o = engine.activeScene().createObject("Line");
    auto& text = o.addComponent<Text>();
    auto& line = o.addComponent<BindingsText>();
    line.Keys = "Fire with {fire}";
    line.Mouse = "Click {fire} to fire";
    line.Pad = "Pull {fire}";
    line.Touch = "Hold the right half";
    engine.frame(0.02f);
    EXPECT_EQ(text.text(), "Hold the right half") << "no desktop controls: a phone";

    InputMapping mapping;
    DesktopControls::of(engine).attach(&mapping, nullptr);
    engine.frame(0.02f);
    EXPECT_EQ(text.text(), "Fire with Space");
    mapping.setButton(SDL_CONTROLLER_BUTTON_A, true);
    engine.frame(0.02f);
    EXPECT_EQ(text.text(), "Pull Pad RT / Pad A");
    mapping.setMouseCaptured(true);
    mapping.mouseMotion(4.0f, 0.0f);
    engine.frame(0.02f);
    EXPECT_EQ(text.text(), "Click Mouse left to fire");
    InputBindings b = mapping.bindings();
    b.rebind(Action::Fire, InputSource::key(SDL_SCANCODE_F));
    mapping.setBindings(b);
    mapping.setKey(SDL_SCANCODE_W, true);
    engine.frame(0.02f);
    EXPECT_EQ(text.text(), "Fire with F");
}

} // namespace
