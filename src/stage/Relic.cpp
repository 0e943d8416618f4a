/*
 * Spins a relic and takes it out of the scene when the player's aircraft touches it.
 */
#include "stage/Relic.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "scenes/StageObjects.h"

void Relic::reflect(engine::Reflector& r) {
    r.field("SpinSpeed", SpinSpeed).help("Turn about the vertical, degrees a second");
}

void Relic::update() {
    engine::Transform& t = object().transform();
    // Scaled by frame time so the speed does not depend on frame rate: at 60 degrees a second, a
    // 0.02 s frame adds 1.2 degrees.
    t.setLocalRotation(t.localRotation() *
                       engine::Quaternion::euler(0.0f, SpinSpeed * engine().time().deltaTime(), 0.0f));
}

void Relic::onTriggerEnter(engine::Collider& other) {
    if (other.object().name() == paths::PlayerAircraftName) object().setActive(false);
}
