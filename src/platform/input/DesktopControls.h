#pragma once

#include "platform/core/EngineSystem.h"

#include <functional>

namespace engine {

class ControlsFile;
class Engine;
class InputMapping;

// Where the game's own screens find the desktop controls: the mapping of keys, gamepads and mouse, and the
// file the player's bindings are saved in. Programs with a desktop front end attach them; without one
// mapping() is null and screens that change bindings have nothing to show.
class DesktopControls : public EngineSystem {
public:
    explicit DesktopControls(Engine&) {}
    static DesktopControls& of(Engine& engine);

    void attach(InputMapping* mapping, ControlsFile* file) {
        mapping_ = mapping;
        file_ = file;
    }
    InputMapping* mapping() const { return mapping_; }

    // Saves the bindings (one log line when that fails); false without a file or on failure.
    bool save();
    // The shipped bindings and mouse mode again, saved.
    void resetToDefaults();

    // Called after every change of the bindings (the help overlay follows them).
    void onChange(std::function<void()> listener) { listener_ = std::move(listener); }
    void changed() {
        if (listener_) listener_();
    }

    // Run once a frame after the physics steps, before the updates and the drawing (the look-back camera).
    void afterPhysics(std::function<void()> hook) { afterPhysics_ = std::move(hook); }
    void beforeUpdate() override {
        if (afterPhysics_) afterPhysics_();
    }

private:
    InputMapping* mapping_ = nullptr;
    ControlsFile* file_ = nullptr;
    std::function<void()> listener_;
    std::function<void()> afterPhysics_;
};

} // namespace engine
