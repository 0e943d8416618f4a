/*
 * Gives the object's RigidBody one force and one torque in start, and does nothing without a body.
 * Each vector is used as set or, with its flag on, first replaced by a random draw. The draw is
 * written back, so the field then holds what was applied.
 */
#include "enemies/AddForce.h"

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"

namespace VolantisKit {
namespace {

// A size of 100 draws from -100 to 100, and an axis of 0 stays 0.
engine::Vector3 drawWithin(engine::Random& random, const engine::Vector3& size) {
    return {random.range(-size.x, size.x), random.range(-size.y, size.y), random.range(-size.z, size.z)};
}

} // namespace

void AddForce::reflect(engine::Reflector& r) {
    r.field("Force", Force).help("Force given to the body when it starts");
    r.field("RandomForce", RandomForce).help("Draw the force per axis between minus and plus Force");
    r.field("TurqueForce", TurqueForce).help("Torque given to the body when it starts");
    r.field("RandomTurque", RandomTurque).help("Draw the torque per axis between minus and plus TurqueForce");
    r.field("rigidBody", rigidBody).help("The body pushed; found on the object");
}

void AddForce::start() {
    rigidBody = object().getComponent<engine::RigidBody>();
    engine::RigidBody* body = rigidBody.get();
    if (!body) return;
    if (RandomForce) Force = drawWithin(engine().random(), Force);
    body->addForce(Force);
    if (RandomTurque) TurqueForce = drawWithin(engine().random(), TurqueForce);
    body->addTorque(TurqueForce);
}

} // namespace VolantisKit
