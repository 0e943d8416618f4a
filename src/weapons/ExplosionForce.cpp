/*
 * Applies one explosion force to the bodies found by an overlap sphere.
 */
#include "weapons/ExplosionForce.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace OrdnexWeaponSystem {

void pushBodiesAround(engine::Engine& engine, const engine::Vector3& centre, float radius, float force) {
    for (engine::Collider* c : engine::PhysicsWorld::of(engine).overlapSphere(centre, radius))
        if (auto* body = c->object().getComponent<engine::RigidBody>())
            body->addExplosionForce(force, centre, radius, ExplosionLift);
}

} // namespace OrdnexWeaponSystem
