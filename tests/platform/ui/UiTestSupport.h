#pragma once

// Shared pieces of the widget tests: an engine whose scene holds a 1280x720 canvas, helpers that place
// widgets on it, and fingers driven in GUI pixels (origin top-left, y down).

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

// Counts the UI-bound messages it receives ("Ping").
inline constexpr engine::Message<void> Ping{"Ping"};

class PingCounter : public engine::Component {
    VOLANTIS_COMPONENT(PingCounter)
public:
    int pings = 0;
    void ping() { ++pings; }
    void reflect(engine::Reflector& r) override { r.method(Ping, &PingCounter::ping); }
};

class UiFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::SceneObject* canvas = nullptr;

    void SetUp() override {
        engine::Screen::setSize(1280, 720);
        engine::UiSystem::of(engine);
        canvas = &engine.activeScene().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Screen::setSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    }

    engine::UiSystem& ui() { return engine::UiSystem::of(engine); }
    engine::Input& input() { return engine::Input::of(engine); }

    // An object with a UiRect whose top-left corner sits at (x, y) of its parent, in reference pixels.
    engine::SceneObject& widget(const std::string& name, float x, float y, float w, float h,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = engine.activeScene().createObject(name, parent ? parent : canvas);
        auto& r = o.addComponent<engine::UiRect>();
        r.anchor = engine::UiAnchor::UpperLeft;
        r.pivot = {0.0f, 0.0f};
        r.position = {x, y};
        r.size = {w, h};
        return o;
    }
    template <class W>
    W& add(const std::string& name, float x, float y, float w, float h,
           engine::SceneObject* parent = nullptr) {
        return widget(name, x, y, w, h, parent).addComponent<W>();
    }

    void frame() { engine.frame(0.02f); }
    // Finger actions at GUI points, each followed by one frame.
    void press(engine::Vector2 gui, int finger = 0) {
        input().press(finger, engine::UiSystem::toInput(gui));
        frame();
    }
    void move(engine::Vector2 gui, int finger = 0) {
        input().move(finger, engine::UiSystem::toInput(gui));
        frame();
    }
    void release(int finger = 0) {
        input().release(finger);
        frame();
    }
    void tap(engine::Vector2 gui, int finger = 0) {
        press(gui, finger);
        release(finger);
    }
};

} // namespace uitest
