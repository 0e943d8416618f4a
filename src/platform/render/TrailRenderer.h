#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <deque>

namespace engine {

// A fading ribbon behind a moving object: records the object's world position every frame while enabled,
// and drops points older than `time` seconds of game time. Enabling starts afresh from where the object is
// (pooled objects come back elsewhere). While the game clock stands still the newest point follows the
// object instead of adding points.
class TrailRenderer : public Component {
    VOLANTIS_COMPONENT(TrailRenderer)
public:
    struct Point {
        Vector3 position;
        double bornAt; // game clock
    };

    float time = 0.5f; // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};

    // Oldest first.
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    // 0 for a point just recorded .. 1 for one about to expire.
    float ageFraction(const Point& p) const;

    void reflect(Reflector& r) override;
    void onEnable() override;
    void update() override;

private:
    void record();
    void dropExpired();

    std::deque<Point> points_;
};

} // namespace engine
