/*
 * Records where an object has been and when, and turns a point's age into a fraction of the
 * trail's lifetime.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflector.h"

namespace engine {

float TrailRenderer::ageFraction(const Point& p) const {
    // Written so that a NaN lifetime also returns here. With time 0.5, an age of 0.125 gives 0.25.
    if (!(time > 0.0f)) return 1.0f;
    const double age = Component::time().time() - p.bornAt;
    return mathf::clamp01(static_cast<float>(age / time));
}

void TrailRenderer::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("time", time);
    r.field("startWidth", startWidth);
    r.field("endWidth", endWidth);
    r.field("startColor", startColor);
    r.field("endColor", endColor);
}

void TrailRenderer::onEnable() { record(); }

void TrailRenderer::update() {
    dropExpired();
    record();
}

void TrailRenderer::record() {
    points_.push_back(Point{object().transform().position(), Component::time().time()});
}

// Points are stored oldest first, so the loop can stop at the first one young enough.
void TrailRenderer::dropExpired() {
    const double now = Component::time().time();
    while (!points_.empty() && now - points_.front().bornAt > time) points_.pop_front();
}

} // namespace engine
