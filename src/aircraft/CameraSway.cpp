/*
 * Shifts and turns a camera within its parent's frame once per physics step, mixing a small bob
 * timed by the clock with how far the parent moved and turned since the last step. The rest pose
 * is captured once in awake, and position is rebuilt from it each step, so offsets never add up.
 * The parent's pose is stored at the end of a step for the next one to measure against.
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
    r.field("SwaySensitivity", SwaySensitivity);
    r.field("parentMagnitude", parentMagnitude);
    r.field("positionTemp", positionTemp);
    r.field("rotationTemp", rotationTemp);
    r.field("parentPositionMagnitude", parentPositionMagnitude);
    r.field("parentPositionTemp", parentPositionTemp);
    r.field("parentRotationMagnitude", parentRotationMagnitude);
    r.field("parentRotationTemp", parentRotationTemp);
}

void CameraSway::awake() {
    positionTemp = transform().localPosition();
    rotationTemp = transform().localRotation();
}

void CameraSway::fixedUpdate() {
    const float fdt = time().fixedDeltaTime();
    const double phase = time().time() * static_cast<double>(parentMagnitude);
    const float a = static_cast<float>(std::cos(phase)) * fdt;
    const float b = static_cast<float>(std::sin(phase)) * fdt;
    engine::SceneObject* parent = object().parent();
    if (!parent) return;
    const engine::Transform& p = parent->transform();

    parentPositionMagnitude = Vector3::clampLength(p.position() - parentPositionTemp, 1.0f);
    parentRotationMagnitude = p.localEulerAngles() - parentRotationTemp.eulerAngles();
    // Sets the bob frequency for the next step, as phase is already computed: a speed of 100 gives
    // 5 radians per second.
    if (auto* body = parent->getComponent<engine::RigidBody>())
        parentMagnitude = 0.05f * body->velocity().length();

    // With sensitivity 10 and a 0.02 s step, a straight climb of 1 or more per step lifts the
    // camera by 0.2, while the bob stays within 0.004.
    transform().setLocalPosition(positionTemp +
                                 Vector3(a, parentPositionMagnitude.y, b) * SwaySensitivity * fdt);
    const Vector3 r = rotationTemp.eulerAngles();
    const Quaternion sway =
        Quaternion::euler(a + r.x + parentRotationMagnitude.x, r.y + parentRotationMagnitude.y,
                          b + r.z + parentRotationMagnitude.z);
    transform().setLocalRotation(Quaternion::lerp(transform().localRotation(), sway, fdt * SwaySensitivity));

    // Must follow the differences above, which would otherwise be zero.
    parentPositionTemp = p.position();
    parentRotationTemp = p.localRotation();
}
