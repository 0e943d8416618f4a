// Ignored trees: a collider that ignores a tree of objects (PhysicsWorld::ignoreTree) is checked against the
// other side of each pair the broadphase finds, so the cost is per touching pair, not per collider pair.

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsImpl.h"

namespace engine {
namespace {

// The scene object a collision object stands for (a body's object, or a collider's own).
const SceneObject* objectOf(const btCollisionObject* o) {
    switch (static_cast<OwnerKind>(o->getUserIndex())) {
    case OwnerKind::Body: return &static_cast<const RigidBody*>(o->getUserPointer())->object();
    case OwnerKind::Collider: return &static_cast<const Collider*>(o->getUserPointer())->object();
    default: return nullptr;
    }
}

// Calls `each` with every tree a collider of the collision object ignores.
template <class F>
bool anyIgnoredTree(const btCollisionObject* o, F&& each) {
    switch (static_cast<OwnerKind>(o->getUserIndex())) {
    case OwnerKind::Body:
        for (const Ref<Collider>& c : static_cast<const RigidBody*>(o->getUserPointer())->impl()->children)
            if (const Collider* collider = c.get())
                if (const SceneObject* tree = collider->impl()->ignoredTree.get(); tree && each(*tree))
                    return true;
        return false;
    case OwnerKind::Collider:
        if (const SceneObject* tree =
                static_cast<const Collider*>(o->getUserPointer())->impl()->ignoredTree.get())
            return each(*tree);
        return false;
    default: return false;
    }
}

bool inTree(const SceneObject* object, const SceneObject& root) {
    return object && (object == &root || object->transform().isChildOf(root.transform()));
}

} // namespace

bool PhysicsWorld::Impl::treeIgnored(const btCollisionObject* a, const btCollisionObject* b) {
    return anyIgnoredTree(a, [&](const SceneObject& tree) { return inTree(objectOf(b), tree); }) ||
           anyIgnoredTree(b, [&](const SceneObject& tree) { return inTree(objectOf(a), tree); });
}

void PhysicsWorld::Impl::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!treeIgnored(a, b)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // Contacts from before the tree was ignored would still push the two apart.
    if (pair.m_algorithm) {
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
}

} // namespace engine
