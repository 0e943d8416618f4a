#pragma once

namespace engine {

class Scene;

// A facility that joins the frame loop (physics, input, rendering, audio). Systems are made on first use
// through Engine::system<T>() and called in the order they were made.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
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
};

} // namespace engine
