#include "platform/input/Input.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

Input::Input(Engine&) {}

Input& Input::of(Engine& engine) { return engine.system<Input>(); }

bool Input::fingerDown(int fingerId) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return f.id == fingerId && f.down; });
}

void Input::press(int fingerId, Vector2 position) {
    // Pressed twice without a release: treat as a move. Look at held fingers only: after a release and a
    // new press of the same id, the released one is still listed until its Ended frame.
    for (Finger& f : fingers_)
        if (f.id == fingerId && f.down) {
            f.position = position;
            return;
        }
    // Released and pressed again before the frame saw it: the old touch ends while the new one begins.
    fingers_.push_back(Finger{fingerId, position, position});
}

void Input::move(int fingerId, Vector2 position) {
    for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
        if (it->id == fingerId && it->down) {
            it->position = position;
            return;
        }
}

void Input::release(int fingerId) {
    for (Finger& f : fingers_)
        if (f.id == fingerId && f.down) f.down = false;
}

void Input::cancelAll() {
    for (Finger& f : fingers_)
        if (f.down) {
            f.down = false;
            f.canceled = true;
        }
}

void Input::beforeUpdate() {
    touches_.clear();
    // Fingers that already ended leave the list; a released finger shows one Ended (or Canceled) frame.
    std::vector<Finger> next;
    for (Finger& f : fingers_) {
        if (!f.down && f.reported) {
            Touch t{f.id, f.position, f.position - f.lastReported,
                    f.canceled ? TouchPhase::Canceled : TouchPhase::Ended};
            touches_.push_back(t);
            continue; // gone after this frame
        }
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (!f.reported) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2{};
        } else {
            t.deltaPosition = f.position - f.lastReported;
            t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) ? TouchPhase::Moved
                                                                               : TouchPhase::Stationary;
        }
        touches_.push_back(t);
        f.reported = true;
        f.began = false;
        f.lastReported = f.position;
        next.push_back(f);
    }
    fingers_ = std::move(next);
    escapeDown_ = escapePending_;
    escapePending_ = false;
    buttonEvents_ = std::move(pendingButtons_);
    pendingButtons_.clear();
}

} // namespace engine
