/*
 * Chooses the scene's main camera, remembers the current one, and converts between world positions
 * and screen pixels. Both conversions build on the same half-angle tangent and aspect ratio, read
 * afresh on each call, so they stay inverse in direction as the field of view or screen size
 * changes. The current camera is one non-owning pointer shared by all cameras, cleared when its
 * camera is disabled or destroyed.
 */
#include "platform/render/Camera.h"

#include "platform/core/MarkedHolders.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {
Camera* currentCamera = nullptr;

// Dividing by 360 rather than 180 halves the angle while converting to radians: 60 degrees gives
// tan(30 degrees), about 0.577.
float tanHalfFov(float fovDegrees) {
    return static_cast<float>(std::tan(static_cast<double>(fovDegrees) * std::numbers::pi / 360.0));
}
} // namespace

Camera* Camera::main(Scene& scene) {
    // Asked every frame: the cameras' holders are listed once per tree shape, in the order findAll walks.
    thread_local MarkedHolders<Camera> holders;
    thread_local std::vector<Camera*> cameras;
    Camera* first = nullptr;
    for (const Ref<SceneObject>& ref : holders.of(scene)) {
        const SceneObject* o = ref.get();
        // The holder list outlives changes of active state, so each call checks again.
        if (!o || !o->activeInHierarchy()) continue;
        cameras.clear();
        o->appendComponents(cameras);
        for (Camera* c : cameras) {
            if (!c->enabled()) continue;
            if (c->object().compareTag("MainCamera")) return c;
            // Only a fallback: the search goes on, since a tagged camera further along still wins.
            if (!first) first = c;
        }
    }
    return first;
}

Camera* Camera::current() { return currentCamera; }
void Camera::setCurrent(Camera* camera) { currentCamera = camera; }

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// With a 90 degree view on an 800x600 screen, local (0, 5, 10) has ndcY 0.5 and lands on pixel
// (400, 450).
Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Transform& t = object().transform();
    const Vector3 local = Quaternion::inverse(t.rotation()) * (world - t.position());
    // A point in the camera plane has no projection; keep it finite (far off screen) rather than dividing by
    // 0.
    float z = local.z;
    if (std::fabs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
    const float th = tanHalfFov(fieldOfView);
    const float ndcX = local.x / (z * th * aspect());
    const float ndcY = local.y / (z * th);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Returns the unclamped depth, whose sign tells callers that a point is behind the camera,
    // where x and y come out mirrored.
    return {(ndcX + 1.0f) * 0.5f * w, (ndcY + 1.0f) * 0.5f * h, local.z};
}

Vector3 Camera::screenToWorldDirection(Vector2 p) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float th = tanHalfFov(fieldOfView);
    const float ndcX = p.x / w * 2.0f - 1.0f;
    const float ndcY = p.y / h * 2.0f - 1.0f;
    // The point on the plane one unit ahead; its distance drops out when the result is normalized.
    const Vector3 local{ndcX * th * aspect(), ndcY * th, 1.0f};
    return (object().transform().rotation() * local).normalized();
}

void Camera::reflect(Reflector& r) {
    r.field("fieldOfView", fieldOfView).help("Vertical field of view, degrees");
    r.field("nearClip", nearClip).help("Nearest distance drawn");
    r.field("farClip", farClip).help("Farthest distance drawn");
    r.field("depth", depth).help("Cameras draw lowest depth first; higher ones on top");
    r.field("backgroundColor", backgroundColor).help("Colour behind everything");
}

void Camera::onDisable() {
    // Another camera may be current, and its pointer must survive this one going away.
    if (currentCamera == this) currentCamera = nullptr;
}

void Camera::onDestroy() {
    if (currentCamera == this) currentCamera = nullptr;
}

} // namespace engine
