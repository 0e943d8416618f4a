#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// How the desktop devices become a stick deflection (x right, y up, inside the unit circle).
struct StickResponse {
    // A gamepad stick: nothing inside the radial dead zone, then the rest of the travel rescaled to 0..1 and
    // raised to `curve` (1 = linear; above 1 finer near the centre), so the whole travel is used and only the
    // end of it is full deflection. `raw` has y up.
    static Vector2 pad(Vector2 raw, float deadZone, float curve);

    // A key-driven axis: moves toward `target` at `rise` per second, and back toward 0 (a key let go, or the
    // other direction pressed) at `fall` per second, without overshooting.
    static float key(float value, float target, float rise, float fall, float dt);
};

// The mouse as a stick while the cursor is locked: motion deflects it in proportion (`range` pixels of
// motion is full deflection), and it returns to the centre with the time constant `returnTime` seconds.
class MouseStick {
public:
    MouseStick() = default;
    MouseStick(float range, float returnTime) : range_(range), returnTime_(returnTime) {}

    // Mouse motion in window pixels, y down (as SDL reports it).
    void move(float dx, float dy);
    // Once a frame, after the frame's motion.
    void update(float dt);
    void reset() { deflection_ = {}; }
    Vector2 deflection() const { return deflection_; }

private:
    float range_ = 300.0f;
    float returnTime_ = 0.4f;
    Vector2 deflection_;
};

} // namespace engine
