/*
 * Gives the object's rigid body a single push and spin in start(), and does nothing when there is
 * no rigid body.
 */
#include "enemies/AddForce.h"

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"

namespace VolantisKit {
namespace {

// Each axis is drawn on its own: a size of (10, 0, 5) gives x from -10 to 10 and z from -5 to 5.
engine::Vector3 drawWithin(engine::Random& random, const engine::Vector3& size) {
    return {random.range(-size.x, size.x), random.range(-size.y, size.y), random.range(-size.z, size.z)};
}

} // namespace

void AddForce::reflect(engine::Reflector& r) {
    r.field("Force", Force);
    r.field("RandomForce", RandomForce);
    r.field("TurqueForce", TurqueForce);
    r.field("RandomTurque", RandomTurque);
    r.field("rigidBody", rigidBody);
}

void AddForce::start() {
    rigidBody = object().getComponent<engine::RigidBody>();
    engine::RigidBody* body = rigidBody.get();
    if (!body) return;
    // The draw overwrites Force, so the field then holds the push that was really applied.
    if (RandomForce) Force = drawWithin(engine().random(), Force);
    body->addForce(Force);
    if (RandomTurque) TurqueForce = drawWithin(engine().random(), TurqueForce);
    body->addTorque(TurqueForce);
}

} // namespace VolantisKit
