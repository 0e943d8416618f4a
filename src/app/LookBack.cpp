#include "app/LookBack.h"

#include "aircraft/AircraftObjects.h"
#include "aircraft/FlightView.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace app {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The entry of the view's list whose camera is on (the one drawing).
engine::SceneObject* viewingCamera(const VolantisKit::FlightView& view) {
    for (const auto& entry : view.Cameras)
        if (entry)
            if (auto* cam = entry->getComponent<engine::Camera>(); cam && cam->enabled()) return entry.get();
    return nullptr;
}

} // namespace

void LookBack::apply(engine::Engine& engine) {
    restore();
    engine::SceneObject* holder = engine.activeScene().find(paths::FlightCamera);
    auto* view = holder ? holder->getComponent<VolantisKit::FlightView>() : nullptr;
    if (!view || !view->Target) return;
    engine::SceneObject* cam = viewingCamera(*view);
    if (!cam) return;
    engine::Transform& t = cam->transform();
    camera_ = engine::Ref<engine::SceneObject>(cam);
    position_ = t.position();
    rotation_ = t.rotation();
    const engine::Transform& target = view->Target->transform();
    if (cam == holder) {
        // Ahead of the nose and a little above, looking back past the aircraft at what follows it.
        const Vector3 eye =
            target.position() + target.forward() * (view->Offset.z * 1.4f) + target.up() * 3.0f;
        t.setPosition(eye);
        t.setRotation(
            Quaternion::lookRotation(target.position() - target.forward() * 40.0f - eye, target.up()));
    } else {
        t.setRotation(Quaternion::angleAxis(180.0f, target.up()) * rotation_);
    }
}

void LookBack::restore() {
    if (camera_) {
        camera_->transform().setPosition(position_);
        camera_->transform().setRotation(rotation_);
    }
    camera_ = {};
}

} // namespace app
