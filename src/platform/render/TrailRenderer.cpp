#include "platform/render/TrailRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflector.h"

namespace engine {

float TrailRenderer::ageFraction(const Point& p) const {
    if (time <= 0.0f) return 1.0f;
    return mathf::clamp01(
        static_cast<float>((Component::time().time() - p.bornAt) / static_cast<double>(time)));
}

void TrailRenderer::reflect(Reflector& r) {
    r.field("time", time).help("Seconds a point of the trail lives");
    r.field("startWidth", startWidth).help("Width at the newest point");
    r.field("endWidth", endWidth).help("Width at the oldest point");
    r.field("startColor", startColor).help("Colour at the newest point");
    r.field("endColor", endColor).help("Colour at the oldest point");
}

void TrailRenderer::onEnable() {
    // A pooled object comes back somewhere else: no streak from where it was last seen.
    clear();
    record();
}

void TrailRenderer::update() {
    dropExpired();
    record();
}

void TrailRenderer::record() {
    const double now = Component::time().time();
    const Vector3 p = transform().position();
    // One point per instant of the game clock: a paused game (time scale 0) must not pile up points that
    // never age.
    if (!points_.empty() && points_.back().bornAt >= now) {
        points_.back().position = p;
        return;
    }
    points_.push_back(Point{p, now});
}

void TrailRenderer::dropExpired() {
    const double now = Component::time().time();
    // A hair of slack: the clock is a double sum of frame times, and a point exactly `time` old still shows.
    while (!points_.empty() && now - points_.front().bornAt > static_cast<double>(time) + 1e-6)
        points_.pop_front();
}

} // namespace engine
