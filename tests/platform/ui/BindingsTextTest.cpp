#include "platform/ui/BindingsText.h"
#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/InputMapping.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

struct Card {
    Engine engine;
    Text* text = nullptr;
    Card() {
        SceneObject& o = engine.activeScene().createObject("Line");
        text = &o.addComponent<Text>();
        auto& line = o.addComponent<BindingsText>();
        line.Keys = "Fire with {fire}";
        line.Mouse = "Click {fire} to fire, {rockets} for rockets";
        line.Pad = "Pull {fire}";
        line.Touch = "Hold the right half";
    }
    std::string shown() {
        engine.frame(0.02f);
        return text->text();
    }
};

TEST(BindingsText, WithoutDesktopControlsSpeaksOfTouch) {
    Card card;
    EXPECT_EQ(card.shown(), "Hold the right half");
}

// The card follows the device in the player's hand, from the mouse (mouse flight is the desktop's default)
// to the keys or the pad and back, and puts in the bindings the player has set. While the mouse flies only a
// steering key takes over from it: the keyboard is the other hand, and the boost key must not flip the
// wording mid-flight. On a menu, with the cursor free, any key or click says which is in hand.
TEST(BindingsText, FollowsTheDeviceInUseWithItsBindings) {
    Card card;
    InputMapping mapping;
    DesktopControls::of(card.engine).attach(&mapping, nullptr);
    auto key = [&](SDL_Scancode k) {
        return [&mapping, k] {
            mapping.setKey(k, true);
            mapping.setKey(k, false);
        };
    };
    auto moveMouse = [&] {
        mapping.setMouseCaptured(true);
        mapping.mouseMotion(4.0f, 0.0f);
    };
    auto click = [&] {
        mapping.setMouseCaptured(false);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        mapping.handle(e);
    };
    const InputSource fireKey = InputSource::key(SDL_SCANCODE_F);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
    };
    const Step steps[] = {
        {"nothing used yet", [] {}, "Click Mouse left to fire, 2 for rockets"},
        {"Tab on a menu", key(SDL_SCANCODE_TAB), "Fire with Space"},
        {"a click on a menu", click, "Click Mouse left to fire, 2 for rockets"},
        {"the mouse flies", moveMouse, "Click Mouse left to fire, 2 for rockets"},
        {"the boost key beside the flying mouse", key(SDL_SCANCODE_LSHIFT),
         "Click Mouse left to fire, 2 for rockets"},
        {"a steering key", key(SDL_SCANCODE_A), "Fire with Space"},
        {"the boost key again", key(SDL_SCANCODE_LSHIFT), "Fire with Space"},
        {"the mouse flies", moveMouse, "Click Mouse left to fire, 2 for rockets"},
        {"a pad button", [&] { mapping.setButton(SDL_CONTROLLER_BUTTON_A, true); }, "Pull Pad RT / Pad A"},
        {"the mouse again", moveMouse, "Click Mouse left to fire, 2 for rockets"},
        {"a pad stick", [&] { mapping.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f); }, "Pull Pad RT / Pad A"},
        {"fire bound to F, then a steering key",
         [&] {
             InputBindings b = mapping.bindings();
             b.rebind(Action::Fire, fireKey);
             mapping.setBindings(b);
             key(SDL_SCANCODE_W)();
         },
         "Fire with F"},
        {"rockets bound to the mouse's back button, then the mouse",
         [&] {
             InputBindings b = mapping.bindings();
             b.rebind(Action::Rockets, InputSource::mouse(SDL_BUTTON_X1));
             mapping.setBindings(b);
             moveMouse();
         },
         "Click Mouse left to fire, Mouse back for rockets"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(card.shown(), s.shown) << s.what;
    }
}

// With the mouse as a finger on the screen (its touch mode) the keys are the flight controls from the start.
TEST(BindingsText, TheMouseAsAFingerStartsWithTheKeys) {
    Card card;
    InputMapping mapping;
    mapping.setMouseFlight(false);
    DesktopControls::of(card.engine).attach(&mapping, nullptr);
    EXPECT_EQ(card.shown(), "Fire with Space");
    mapping.setMouseFlight(true);
    EXPECT_EQ(card.shown(), "Click Mouse left to fire, 2 for rockets");
}

} // namespace
