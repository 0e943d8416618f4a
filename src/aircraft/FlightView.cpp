/*
 * Keeps a chase view behind an aircraft and decides which of the listed cameras renders and
 * listens. The follow runs in the physics step: it aims from the camera's present position,
 * smooths the trailing direction, then closes on the point that direction gives. The frame step
 * guards against having no enabled camera, while SwitchCameras moves the choice on by one entry.
 * This object lists itself in Cameras on awake, so it takes part in the cycle.
 */
#include "aircraft/FlightView.h"

#include "aircraft/AircraftMessages.h"
#include "aircraft/PlayerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Camera.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

namespace VolantisKit {

using engine::Quaternion;
using engine::Vector3;

void FlightView::reflect(engine::Reflector& r) {
    r.field("RotateAlongTarget", RotateAlongTarget).help("The camera rolls with the aircraft");
    r.field("Target", Target).help("The aircraft followed; the player's when empty");
    r.field("Cameras", Cameras).help("Cameras SwitchCameras steps through: chase, cockpit, ...");
    r.field("FollowSpeedMult", FollowSpeedMult)
        .help("How stiffly the camera closes on the aircraft (the settings' camera distance)");
    r.field("TurnSpeedMult", TurnSpeedMult)
        .help("How fast the view follows the aircraft's turns, per second");
    r.field("indexCamera", indexCamera).help("The entry of Cameras in use");
    r.field("Offset", Offset)
        .help("x look-ahead along the nose, y height above the tail line, z trailing distance");
    r.field("positionTargetUp", positionTargetUp).help("Smoothed direction from the aircraft to the camera");

    r.method(msgs::SwitchCameras, &FlightView::SwitchCameras);
    r.method(msgs::UpdateCamDistance, &FlightView::UpdateCamDistance);
}

void FlightView::awake() { AddCamera(object()); }

void FlightView::start() {
    FollowSpeedMult =
        profile::initialised(profile::store(engine()), profile::keys::CamDistance, DefaultCamDistance);
    // A Target set beforehand is kept. If the scene has no PlayerManager it stays empty and
    // fixedUpdate does nothing.
    if (!Target)
        if (PlayerManager* player = scene().findFirst<PlayerManager>()) Target = &player->object();
}

void FlightView::AddCamera(engine::SceneObject& cam) { Cameras.emplace_back(&cam); }

void FlightView::UpdateCamDistance() {
    FollowSpeedMult = profile::get(profile::store(engine()), profile::keys::CamDistance);
}

void FlightView::fixedUpdate() {
    if (!Target) return;
    const float fdt = time().fixedDeltaTime();
    const engine::Transform& target = Target->transform();
    engine::Transform& self = transform();

    self.lookAt(target.position() + target.forward() * Offset.x, Vector3::up());
    // With the default Offset the direction settles at one back and half up, so desired lies 10
    // units behind the aircraft and 5 above it.
    positionTargetUp =
        Vector3::lerp(positionTargetUp, -target.forward() + target.up() * Offset.y, fdt * TurnSpeedMult);
    const Vector3 desired = target.position() + positionTargetUp * Offset.z;
    // The farther behind, the faster it closes; far enough behind it jumps the whole way.
    const float d = Vector3::distance(self.position(), desired);
    // With a 0.02 s step and a multiplier of 0.2, a gap of 10 gives weight 0.04 and closes 0.4
    // units; a gap of 50 gives 0.2 and closes 10.
    self.setPosition(Vector3::lerp(self.position(), desired, fdt * d * FollowSpeedMult));
    // lookAt has rebuilt the rotation from world up in this same step, so the roll is added to a
    // level view and does not pile up.
    if (RotateAlongTarget)
        self.setRotation(self.rotation() * Quaternion::euler(0.0f, 0.0f, target.eulerAngles().z));
}

namespace {

template <class T>
T* componentOf(const engine::Ref<engine::SceneObject>& entry) {
    return entry ? entry->getComponent<T>() : nullptr;
}

void setViewing(const engine::Ref<engine::SceneObject>& entry, bool on) {
    if (auto* cam = componentOf<engine::Camera>(entry)) cam->setEnabled(on);
    if (auto* ears = componentOf<engine::AudioListener>(entry)) ears->setEnabled(on);
}

} // namespace

void FlightView::update() {
    // There is always a view: with every listed camera off, the chase camera takes over.
    for (const auto& entry : Cameras)
        if (auto* cam = componentOf<engine::Camera>(entry); cam && cam->enabled()) return;
    setViewing(engine::Ref<engine::SceneObject>(&object()), true);
}

void FlightView::SwitchCameras() {
    if (Cameras.empty()) return;
    indexCamera += 1;
    if (indexCamera < 0 || indexCamera >= static_cast<int>(Cameras.size())) indexCamera = 0;
    // Everything goes off before the chosen entry goes on, so an object listed twice still ends up
    // on. If the chosen entry has no camera, update brings this object's own back.
    for (const auto& entry : Cameras) setViewing(entry, false);
    setViewing(Cameras[static_cast<std::size_t>(indexCamera)], true);
}

} // namespace VolantisKit
