#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/window/DesktopSettings.h"

#include <functional>
#include <string>

namespace engine {

class Engine;

// Where the game's screens find the desktop settings: the values, and the program's hook that applies a
// change (window, picture, sound) and saves it. Without a desktop front end nothing is attached and the
// settings page has nothing to show.
class DesktopDisplay : public EngineSystem {
public:
    explicit DesktopDisplay(Engine&) {}
    static DesktopDisplay& of(Engine& engine);

    bool attached() const { return static_cast<bool>(apply_); }
    void attach(DesktopSettings settings, std::function<void(const DesktopSettings&)> apply) {
        settings_ = settings;
        apply_ = std::move(apply);
    }
    const DesktopSettings& settings() const { return settings_; }
    // Takes a changed set of settings: applied and saved by the program.
    void change(const DesktopSettings& settings) {
        settings_ = settings;
        if (apply_) apply_(settings_);
    }

    // A short line shown at the foot of the screen for a few seconds ("Screenshot saved to ...").
    void showNote(std::string text, float seconds = 4.0f) {
        note_ = std::move(text);
        noteLeft_ = seconds;
    }
    const std::string& note() const { return note_; }
    // Counts the note's time down in real seconds (a paused game still clears it).
    void tick(float realSeconds) {
        if (noteLeft_ > 0.0f && (noteLeft_ -= realSeconds) <= 0.0f) note_.clear();
    }

    // A video is being recorded (the page shows the REC mark).
    bool recording() const { return recording_; }
    void setRecording(bool on) { recording_ = on; }

private:
    DesktopSettings settings_;
    bool recording_ = false;
    std::string note_;
    float noteLeft_ = 0.0f;
    std::function<void(const DesktopSettings&)> apply_;
};

} // namespace engine
