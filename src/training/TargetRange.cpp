/*
 * Builds one post per child on the first update that has a template, then keeps a target standing
 * at each. Every update checks each post, clears away a fallen target, counts down its delay and
 * places a new copy. The list is not rebuilt once filled, so children added later get no target.
 */
#include "training/TargetRange.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflector.h"

namespace training {

void TargetRange::reflect(engine::Reflector& r) {
    r.field("Target", Target).help("Template of the target standing at each child of this object");
    r.field("RespawnDelay", RespawnDelay, {0.0f, 600.0f}).help("Seconds before a downed target comes back");
    r.field("OnGround", OnGround).help("Stand the targets on the ground below their places");
}

bool targetStanding(const engine::SceneObject* target) {
    return target && target->activeSelf() && !target->pendingDestroy();
}

int TargetRange::standing() const {
    int n = 0;
    for (const Post& p : posts_) n += targetStanding(p.target.get()) ? 1 : 0;
    return n;
}

void TargetRange::update() {
    const engine::SceneObject* original = Target.get();
    if (!original) return;
    // The posts are the children, as the scene gave them.
    if (posts_.empty())
        for (engine::Transform* child : transform().children())
            posts_.push_back({engine::Ref<engine::SceneObject>(&child->object()), {}, 0.0f, false});
    for (Post& p : posts_) {
        const engine::SceneObject* point = p.point.get();
        if (!point || targetStanding(p.target.get())) continue;
        // placed marks a fall not yet handled, so the cleanup and the restart of the delay happen
        // once per target.
        if (p.placed) {
            // A fallen target waits out the delay; one left in its pool goes for good.
            if (engine::SceneObject* old = p.target.get(); old && !old->pendingDestroy())
                engine().destroy(*old);
            p.target = {};
            p.placed = false;
            p.wait = RespawnDelay;
        }
        // A new post has a wait of 0 and is filled on its first pass. After a fall with a delay of
        // 3 and frames of 0.5 seconds, the sixth pass places the copy, counting the one that
        // noticed the fall.
        p.wait -= time().deltaTime();
        if (p.wait > 0.0f) continue;
        engine::Vector3 at = point->transform().position();
        // If the ray finds nothing within 5000 below, the target stands at the post itself.
        if (engine::RaycastHit hit; OnGround && engine::PhysicsWorld::of(engine()).raycast(
                                                    at, engine::Vector3(0.0f, -1.0f, 0.0f), 5000.0f, hit))
            at = hit.point;
        engine::SceneObject& copy = engine().instantiate(*original, at, point->transform().rotation());
        p.target = engine::Ref<engine::SceneObject>(&copy);
        p.placed = true;
    }
}

} // namespace training
