/*
 * Copies the target's position and rotation onto its own object each physics step, looking the
 * target up by path whenever the held one no longer serves.
 */
#include "stage/TrackPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflector.h"

#include <vector>

void TrackPlayer::reflect(engine::Reflector& r) {
    r.field("TargetPath", TargetPath).help("Path of the object followed");
}

void TrackPlayer::fixedUpdate() {
    engine::SceneObject* target = target_.get();
    // An inactive target or one from another scene is looked up again too, not just a destroyed
    // one.
    if (!target || &target->scene() != &scene() || !target->activeInHierarchy() || target->pendingDestroy()) {
        target = scene().find(TargetPath);
        if (target && target->pendingDestroy()) target = nullptr;
        target_ = target;
    }
    // Colliders are touched only on a change. If no target exists on the first step, both
    // references are null, and collidersOn_ starting true is what gets them switched off.
    if (target != ignored_.get() || collidersOn_ != (target != nullptr)) setColliders(target);
    if (!target) return;
    transform().setPositionAndRotation(target->transform().position(), target->transform().rotation());
}

void TrackPlayer::setColliders(engine::SceneObject* target) {
    std::vector<engine::Collider*> colliders;
    object().getComponentsInChildren(colliders, true);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine());
    for (engine::Collider* c : colliders) {
        c->setEnabled(target != nullptr);
        physics.ignoreTree(*c, target);
    }
    collidersOn_ = target != nullptr;
    ignored_ = target;
}
