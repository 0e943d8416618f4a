#pragma once

namespace engine {

class Scene;

// The order systems are called in within each phase of the frame, whatever order they were first asked for
// in: input is sampled before the widgets see it; the renderer draws before the overlay markers. A system
// class names its place with `static constexpr SystemOrder Order = ...;` (without one it runs last).
enum class SystemOrder { Input, Ui, Audio, Render, Physics, Overlay, Other };

// A facility that joins the frame loop (physics, input, rendering, audio). Systems are made on first use
// through Engine::system<T>() and called in SystemOrder.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    SystemOrder order() const { return order_; }
    // After the fixedUpdate of every component, once per physics step.
    virtual void physicsStep(float step) {}
    // Frame phase 2, before updates: sample input.
    virtual void beforeUpdate() {}
    // Frame phase 4, before the overlay pass.
    virtual void render() {}
    // After onGui of every component.
    virtual void afterGui() {}
    // A scene is about to be unloaded (its objects are still there).
    virtual void sceneUnloading(Scene& scene) {}

private:
    friend class Engine;
    SystemOrder order_ = SystemOrder::Other;
};

} // namespace engine
