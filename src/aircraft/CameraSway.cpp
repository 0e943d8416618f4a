/*
 * Moves and turns a camera around the rest pose captured in awake(), once per physics step. Each
 * step measures how far the parent has moved and turned since the previous one, adds a bob whose
 * frequency follows the parent's speed, and then stores the parent's pose for the next step.
 */
#include "aircraft/CameraSway.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"

#include <cmath>

using engine::Quaternion;
using engine::Vector3;

void CameraSway::reflect(engine::Reflector& r) {
    r.field("SwaySensitivity", SwaySensitivity).help("How fast the camera sways after its parent's motion");
    r.field("parentMagnitude", parentMagnitude).help("Bob frequency, 0.05 times the parent's speed");
    r.field("positionTemp", positionTemp).help("The camera's rest position under its parent");
    r.field("rotationTemp", rotationTemp).help("The camera's rest rotation under its parent");
    r.field("parentPositionMagnitude", parentPositionMagnitude)
        .help("The parent's move since the last step, at most 1 unit");
    r.field("parentPositionTemp", parentPositionTemp).help("The parent's position at the last step");
    r.field("parentRotationMagnitude", parentRotationMagnitude)
        .help("The parent's turn since the last step, Euler degrees");
    r.field("parentRotationTemp", parentRotationTemp).help("The parent's rotation at the last step");
}

void CameraSway::awake() {
    positionTemp = transform().localPosition();
    rotationTemp = transform().localRotation();
}

void CameraSway::fixedUpdate() {
    const float fdt = time().fixedDeltaTime();
    // Uses the frequency worked out in the previous step. The phase is in radians: a parent at 100
    // units per second gives 0.05 * 100 = 5, so one bob takes about 1.26 seconds.
    const double phase = time().time() * static_cast<double>(parentMagnitude);
    const float a = static_cast<float>(std::cos(phase)) * fdt;
    const float b = static_cast<float>(std::sin(phase)) * fdt;
    engine::SceneObject* parent = object().parent();
    if (!parent) return;
    const engine::Transform& p = parent->transform();

    // awake() does not set parentPositionTemp, so the first step may measure a long way; the clamp
    // bounds that jump and any teleport to 1 unit.
    parentPositionMagnitude = Vector3::clampLength(p.position() - parentPositionTemp, 1.0f);
    parentRotationMagnitude = p.localEulerAngles() - parentRotationTemp.eulerAngles();
    if (auto* body = parent->getComponent<engine::RigidBody>())
        parentMagnitude = 0.05f * body->velocity().length();

    // With sensitivity 10 and a 0.02 s step the factor is 0.2, so the largest vertical move shifts
    // the camera by 0.2 units.
    transform().setLocalPosition(positionTemp +
                                 Vector3(a, parentPositionMagnitude.y, b) * SwaySensitivity * fdt);
    const Vector3 r = rotationTemp.eulerAngles();
    const Quaternion sway =
        Quaternion::euler(a + r.x + parentRotationMagnitude.x, r.y + parentRotationMagnitude.y,
                          b + r.z + parentRotationMagnitude.z);
    transform().setLocalRotation(Quaternion::lerp(transform().localRotation(), sway, fdt * SwaySensitivity));

    // Must come last: the differences above need the pose of the previous step.
    parentPositionTemp = p.position();
    parentRotationTemp = p.localRotation();
}
