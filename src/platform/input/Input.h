#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are pixels with the origin at the bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode { None, Locked };

// This frame's input as the game reads it: the touch list, the device acceleration (in units of gravity),
// the Escape key going down, and the cursor state. One per engine (Input::of).
//
// Sources (mouse and touch events, the desktop mapping, a replay file, tests) report finger states with
// press/move/release; beforeUpdate() turns them into this frame's touches with phases: a finger pressed
// since the last frame is Began, one that moved is Moved, one that did not is Stationary, a released one is
// Ended for exactly one frame and then gone. A finger pressed and released between two frames still shows
// as Began for one frame, then Ended the next.
class Input : public EngineSystem {
public:
    static constexpr SystemOrder Order = SystemOrder::Input;
    explicit Input(Engine& engine);
    static Input& of(Engine& engine);

    // --- What the game reads (valid after beforeUpdate) ---
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    Vector3 acceleration() const { return acceleration_; }
    bool escapeDown() const { return escapeDown_; }
    // Named HUD buttons pressed (true) or released (false) by keys this frame, in order.
    struct ButtonEvent {
        std::string button;
        bool pressed;
    };
    const std::vector<ButtonEvent>& buttonEvents() const { return buttonEvents_; }

    bool cursorVisible() const { return cursorVisible_; }
    CursorLockMode cursorLock() const { return cursorLock_; }
    // The window applies these to the real cursor.
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    void setCursorLock(CursorLockMode mode) { cursorLock_ = mode; }

    // --- What sources report (between frames) ---
    void press(int fingerId, Vector2 position);
    void move(int fingerId, Vector2 position);
    void release(int fingerId);
    // Releases every finger with phase Canceled (window focus lost).
    void cancelAll();
    void setAcceleration(Vector3 a) { acceleration_ = a; }
    void pressEscape() { escapePending_ = true; }
    void buttonEvent(std::string button, bool pressed) {
        pendingButtons_.push_back({std::move(button), pressed});
    }
    bool fingerDown(int fingerId) const;

    // Called once per frame before updates (EngineSystem hook).
    void beforeUpdate() override;

private:
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastReported;  // position in the touch list last frame
        bool down = true;      // still held
        bool began = true;     // pressed since the last frame
        bool reported = false; // appeared in the touch list at least once
        bool canceled = false;
    };

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vector3 acceleration_{0.0f, -0.3f, 0.0f};
    bool escapePending_ = false;
    bool escapeDown_ = false;
    std::vector<ButtonEvent> pendingButtons_;
    std::vector<ButtonEvent> buttonEvents_;
    bool cursorVisible_ = true;
    CursorLockMode cursorLock_ = CursorLockMode::None;
};

} // namespace engine
