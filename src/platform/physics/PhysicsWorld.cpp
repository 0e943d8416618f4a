#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace engine {
namespace {

// Bullet keeps points a little apart from touching for a few steps; only those this close count as contact.
constexpr float ContactSlop = 0.01f;

using physicsgroup::All;
using physicsgroup::BodyTrigger;
using physicsgroup::Dynamic;
using physicsgroup::FreeTrigger;
using physicsgroup::Kinematic;
using physicsgroup::Static;

void checkMass(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    if (rb.mass() > 0.0f || rb.isKinematic() || bi.reportedMass) return;
    bi.reportedMass = true;
    Log::line("RigidBody on " + rb.object().path() + ": mass must be positive, not " +
              std::to_string(rb.mass()));
}

} // namespace

// ---- the system ----

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Engine& engine) { return engine.system<PhysicsWorld>(); }

Vector3 PhysicsWorld::gravity() const { return fromBt(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vector3& g) {
    // Bullet hands the new gravity to every body that has not opted out.
    impl_->world.setGravity(toBt(g));
}

void PhysicsWorld::physicsStep(float step) { impl_->step(step); }

void PhysicsWorld::sceneUnloading(Scene& scene) {
    // Nothing to do: the scene's colliders and bodies leave in their onDisable, and objects kept across the
    // load stay in the world with their contacts.
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& w = *impl_;
    auto it = std::find_if(w.ignored.begin(), w.ignored.end(), [&](const Impl::IgnoredPair& p) {
        return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a);
    });
    if (ignore && it == w.ignored.end()) w.ignored.push_back({&a, &b});
    if (!ignore && it != w.ignored.end()) w.ignored.erase(it);
    w.ignoresDirty = true;
    w.flush();
}

double PhysicsWorld::lastLibraryStepSeconds() const { return impl_->libraryStepSeconds; }

void PhysicsWorld::ignoreTree(Collider& collider, SceneObject* root) { collider.impl()->ignoredTree = root; }

// ---- membership ----

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Only awake objects have their bounds updated each step; static scenery sleeps (joinRole).
    world.setForceUpdateAllAabbs(false);
    // Pairs are found once a step, tree against tree, instead of once for every object that moved: with a
    // thousand shots in the air nearly everything moves every step.
    broadphase.m_deferedcollide = true;
    dispatcher.setNearCallback(&Impl::nearCallback);
}

PhysicsWorld::Impl::~Impl() {
    for (auto [a, b] : appliedIgnores) {
        a->setIgnoreCollisionCheck(b, false);
        b->setIgnoreCollisionCheck(a, false);
    }
    for (RigidBody* rb : homedBodies) {
        RigidBody::Impl& bi = *rb->impl();
        if (bi.inWorld) world.removeRigidBody(bi.body.get());
        bi.inWorld = false;
        bi.home = nullptr;
    }
    for (Collider* c : homedColliders) {
        Collider::Impl& ci = *c->impl();
        if (ci.inWorld) world.removeCollisionObject(&ci.object);
        ci.inWorld = false;
        ci.registered = false;
        ci.role = ColliderRole::None;
        ci.body = nullptr;
        ci.home = nullptr;
    }
}

float PhysicsWorld::Impl::fixedStep() const { return engine.time().fixedDeltaTime(); }

void PhysicsWorld::Impl::insertBody(RigidBody& rb) {
    // Kinematic bodies skip static scenery and each other: neither side could respond.
    if (rb.isKinematic())
        world.addRigidBody(rb.impl()->body.get(), Kinematic, Dynamic | BodyTrigger | FreeTrigger);
    else
        world.addRigidBody(rb.impl()->body.get(), Dynamic, All);
}

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    if (bi.inWorld || (bi.home && bi.home != this)) return;
    bi.home = this;
    homedBodies.insert(&rb);
    checkMass(rb);
    const Transform& t = rb.transform();
    const btTransform pose = toBt(t.position(), t.rotation());
    bi.body->setWorldTransform(pose);
    bi.body->setInterpolationWorldTransform(pose);
    bi.body->clearForces();
    bi.rememberPose();
    bi.lastScale = t.lossyScale();
    const btVector3 g = world.getGravity();
    bi.applySettings(&g, fixedStep());
    bi.wasKinematic = rb.isKinematic();
    insertBody(rb);
    bi.inWorld = true;
    bi.index = bodies.size();
    bodies.push_back(&rb);
    // Colliders below may now belong to this body; the compound is built at the next flush.
    markShapeDirty(rb);
    unsettleBelow(rb);
}

void PhysicsWorld::Impl::markShapeDirty(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    bi.shapeDirty = true;
    if (bi.rebuildQueued) return;
    bi.rebuildQueued = true;
    reshape.push_back(&rb);
}

void PhysicsWorld::Impl::unsettleBelow(RigidBody& rb) {
    std::vector<Collider*> below;
    rb.object().getComponentsInChildren(below, true);
    for (const Ref<Collider>& child : rb.impl()->children)
        if (Collider* c = child.get()) below.push_back(c);
    for (Collider* c : below) {
        Collider::Impl& ci = *c->impl();
        if (!ci.registered || ci.home != this || ci.queued) continue;
        ci.queued = true;
        unsettled.push_back(c);
    }
}

void PhysicsWorld::Impl::colliderChanged(Collider& c) {
    Collider::Impl& ci = *c.impl();
    ci.rebuild = true;
    if (ci.queued) return;
    ci.queued = true;
    unsettled.push_back(&c);
}

void PhysicsWorld::Impl::removeBody(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    if (!bi.inWorld) return;
    world.removeRigidBody(bi.body.get());
    bi.inWorld = false;
    unlistStale(bi);
    bodies[bi.index] = bodies.back();
    bodies[bi.index]->impl()->index = bi.index;
    bodies.pop_back();
    for (const Ref<Collider>& child : bi.children)
        if (Collider* c = child.get()) contacts.forget(*c);
}

void PhysicsWorld::Impl::bodyDestroyed(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    removeBody(rb);
    // Its colliders fall to a body further up, or become scenery, at the next flush.
    unsettleBelow(rb);
    for (Collider* c : unsettled) {
        Collider::Impl& ci = *c->impl();
        if (ci.role == ColliderRole::Child && ci.body == &rb) {
            ci.role = ColliderRole::None;
            ci.body = nullptr;
        }
    }
    if (bi.rebuildQueued) {
        std::erase(reshape, &rb);
        bi.rebuildQueued = false;
    }
    forgetObject(bi.body.get());
    homedBodies.erase(&rb);
    bi.home = nullptr;
}

void PhysicsWorld::Impl::refreshBody(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    checkMass(rb);
    const btVector3 g = world.getGravity();
    if (bi.inWorld && bi.wasKinematic != rb.isKinematic()) {
        // Its collision groups change with it.
        world.removeRigidBody(bi.body.get());
        bi.applySettings(&g, fixedStep());
        insertBody(rb);
    } else {
        bi.applySettings(&g, fixedStep());
    }
    bi.wasKinematic = rb.isKinematic();
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
    Collider::Impl& ci = *c.impl();
    if (ci.registered || (ci.home && ci.home != this)) return;
    ci.home = this;
    homedColliders.insert(&c);
    ci.registered = true;
    ci.role = ColliderRole::None;
    ci.index = colliders.size();
    colliders.push_back(&c);
    colliderChanged(c);
    ci.rebuild = false;
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
    Collider::Impl& ci = *c.impl();
    if (!ci.registered) return;
    leaveRole(c);
    ci.registered = false;
    colliders[ci.index] = colliders.back();
    colliders[ci.index]->impl()->index = ci.index;
    colliders.pop_back();
    if (ci.queued) {
        std::erase(unsettled, &c);
        ci.queued = false;
    }
}

void PhysicsWorld::Impl::colliderDestroyed(Collider& c) {
    removeCollider(c);
    forgetObject(&c.impl()->object);
    homedColliders.erase(&c);
    c.impl()->home = nullptr;
}

// ---- roles and shapes ----

ColliderRole PhysicsWorld::Impl::roleFor(Collider& c, RigidBody*& body) {
    body = nullptr;
    RigidBody* above = c.object().getComponentInParent<RigidBody>();
    if (dynamic_cast<HeightfieldCollider*>(&c)) {
        if (above) reportOnce(c, "terrain is static scenery; the body above it does not carry it");
        return ColliderRole::Static;
    }
    if (c.isTrigger()) return above ? ColliderRole::BodyTrigger : ColliderRole::FreeTrigger;
    if (!above) return ColliderRole::Static;
    body = above;
    return ColliderRole::Child;
}

void PhysicsWorld::Impl::leaveRole(Collider& c) {
    Collider::Impl& ci = *c.impl();
    if (ci.role == ColliderRole::Child && ci.body) markShapeDirty(*ci.body);
    if (ci.inWorld) {
        world.removeCollisionObject(&ci.object);
        ci.inWorld = false;
    }
    ci.role = ColliderRole::None;
    ci.body = nullptr;
    contacts.forget(c);
    ignoresDirty = true;
}

void PhysicsWorld::Impl::joinRole(Collider& c, ColliderRole role, RigidBody* body) {
    Collider::Impl& ci = *c.impl();
    ci.role = role;
    ci.body = body;
    ci.rebuild = false;
    ignoresDirty = true;
    if (role == ColliderRole::Child) {
        markShapeDirty(*body);
        return;
    }
    // The old shape goes first: a heightfield reads the samples that the new one replaces.
    ci.object.setCollisionShape(nullptr);
    ci.shape.reset();
    ci.lastScale = c.transform().lossyScale();
    ci.shape = makeColliderShape(c, absVector(ci.lastScale));
    if (!ci.shape) return;
    ci.object.setCollisionShape(ci.shape.get());
    int flags = ci.object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    int group = Static, mask = Dynamic | BodyTrigger;
    if (role == ColliderRole::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else {
        // Triggers are neither static nor kinematic, so Bullet never sees a "static pair" with scenery.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = role == ColliderRole::BodyTrigger ? BodyTrigger : FreeTrigger;
        mask = role == ColliderRole::BodyTrigger ? All : (Dynamic | Kinematic | BodyTrigger);
    }
    ci.object.setCollisionFlags(flags);
    // Static scenery sleeps: Bullet then leaves its bounds alone every step (worked out on insertion, and
    // again by syncBeforeStep when it moves). Bodies and triggers never sleep.
    ci.object.forceActivationState(role == ColliderRole::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    ci.placement.clear();
    ci.pose(ci.lastPosition, ci.lastRotation);
    const btTransform pose = toBt(ci.lastPosition, ci.lastRotation);
    ci.object.setWorldTransform(pose);
    ci.object.setInterpolationWorldTransform(pose);
    world.addCollisionObject(&ci.object, group, mask);
    ci.inWorld = true;
}

void PhysicsWorld::Impl::rebuildBody(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    bi.shapeDirty = false;
    if (bi.inWorld) world.removeRigidBody(bi.body.get());

    const Transform& bt = rb.transform();
    const Vector3 origin = bt.position();
    const Quaternion toLocal = Quaternion::inverse(bt.rotation());
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Ref<Collider>> children;
    float smallest = 0.0f;
    // Its colliders lie at or below it (that is how they were given to it), in hierarchy order.
    std::vector<Collider*> below;
    rb.object().getComponentsInChildren(below, true);
    for (Collider* c : below) {
        const Collider::Impl& ci = *c->impl();
        if (!ci.registered || ci.home != this || ci.role != ColliderRole::Child || ci.body != &rb) continue;
        const Transform& ct = c->transform();
        std::unique_ptr<btCollisionShape> shape = makeColliderShape(*c, absVector(ct.lossyScale()));
        if (!shape) continue;
        const Vector3 at = toLocal * (ct.transformPoint(c->center()) - origin);
        compound->addChildShape(toBt(at, toLocal * ct.rotation()), shape.get());
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float minHalf = half[half.minAxis()];
        smallest = children.empty() ? minHalf : std::min(smallest, minHalf);
        shapes.push_back(std::move(shape));
        children.emplace_back(c);
    }
    bi.body->setCollisionShape(compound.get());
    bi.compound = std::move(compound); // the old compound goes before the child shapes it pointed at
    bi.childShapes = std::move(shapes);
    bi.children = std::move(children);

    const btVector3 g = world.getGravity();
    bi.applySettings(&g, fixedStep());
    // Small fast bodies (shots) are swept so that they do not pass through thin things between steps.
    bi.body->setCcdMotionThreshold(smallest);
    bi.body->setCcdSweptSphereRadius(smallest * 0.9f);
    if (bi.inWorld) insertBody(rb);
}

void PhysicsWorld::Impl::markBoundsStale(RigidBody& rb) {
    RigidBody::Impl& bi = *rb.impl();
    if (bi.staleIndex != RigidBody::Impl::NotStale) return;
    bi.staleIndex = staleBounds.size();
    staleBounds.push_back(&rb);
}

void PhysicsWorld::Impl::unlistStale(RigidBody::Impl& bi) {
    if (bi.staleIndex == RigidBody::Impl::NotStale) return;
    RigidBody* last = staleBounds.back();
    staleBounds[bi.staleIndex] = last;
    last->impl()->staleIndex = bi.staleIndex;
    staleBounds.pop_back();
    bi.staleIndex = RigidBody::Impl::NotStale;
}

void PhysicsWorld::Impl::settleBounds(bool stepFollows) {
    for (RigidBody* rb : staleBounds) {
        RigidBody::Impl& bi = *rb->impl();
        bi.staleIndex = RigidBody::Impl::NotStale;
        // The step updates the bounds of every awake body itself.
        if (!(stepFollows && bi.body->isActive())) world.updateSingleAabb(bi.body.get());
    }
    staleBounds.clear();
}

void PhysicsWorld::Impl::flush() {
    // Most queries come with nothing changed since the last one.
    if (staleBounds.empty() && unsettled.empty() && reshape.empty() && !ignoresDirty) return;
    settleBounds(false);
    // Joining and leaving add no collider to the list and remove none.
    std::vector<Collider*> settle;
    settle.swap(unsettled);
    for (Collider* c : settle) {
        Collider::Impl& ci = *c->impl();
        ci.queued = false;
        if (!ci.registered) continue;
        RigidBody* body = nullptr;
        const ColliderRole want = roleFor(*c, body);
        if (want == ci.role && body == ci.body && !ci.rebuild) continue;
        leaveRole(*c);
        joinRole(*c, want, body);
    }
    std::vector<RigidBody*> rebuild;
    rebuild.swap(reshape);
    for (RigidBody* rb : rebuild) {
        RigidBody::Impl& bi = *rb->impl();
        bi.rebuildQueued = false;
        // One out of the world is built when it comes back (addBody marks it again).
        if (bi.inWorld && bi.shapeDirty) rebuildBody(*rb);
    }
    refreshIgnores();
}

// ---- ignored pairs ----

btCollisionObject* PhysicsWorld::Impl::collisionObjectOf(const Collider& c) const {
    const Collider::Impl& ci = *c.impl();
    switch (ci.role) {
    case ColliderRole::Child: return ci.body ? ci.body->impl()->body.get() : nullptr;
    case ColliderRole::None: return nullptr;
    default: return const_cast<btCollisionObject*>(&ci.object);
    }
}

void PhysicsWorld::Impl::cleanPair(btCollisionObject* a, btCollisionObject* b) {
    // A pair that was already touching keeps its old contact points unless its cached state is dropped.
    btBroadphaseProxy* pa = a->getBroadphaseHandle();
    btBroadphaseProxy* pb = b->getBroadphaseHandle();
    if (!pa || !pb) return;
    btOverlappingPairCache* cache = world.getPairCache();
    if (btBroadphasePair* pair = cache->findPair(pa, pb)) cache->cleanOverlappingPair(*pair, &dispatcher);
}

void PhysicsWorld::Impl::refreshIgnores() {
    if (!ignoresDirty) return;
    ignoresDirty = false;
    using Pair = std::pair<btCollisionObject*, btCollisionObject*>;
    std::erase_if(ignored, [](const IgnoredPair& p) { return !p.a || !p.b; });
    // Bullet ignores pairs of collision objects: two colliders on the same two bodies ignore each other as
    // whole bodies, every other collider of those bodies included.
    std::vector<Pair> wanted;
    for (const IgnoredPair& p : ignored) {
        btCollisionObject* a = collisionObjectOf(*p.a);
        btCollisionObject* b = collisionObjectOf(*p.b);
        if (!a || !b || a == b) continue;
        wanted.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(wanted.begin(), wanted.end());
    std::sort(appliedIgnores.begin(), appliedIgnores.end());
    std::vector<Pair> dropped, added;
    std::set_difference(appliedIgnores.begin(), appliedIgnores.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(dropped));
    std::set_difference(wanted.begin(), wanted.end(), appliedIgnores.begin(), appliedIgnores.end(),
                        std::back_inserter(added));
    for (auto [a, b] : dropped) {
        a->setIgnoreCollisionCheck(b, false);
        b->setIgnoreCollisionCheck(a, false);
        cleanPair(a, b);
    }
    for (auto [a, b] : added) {
        a->setIgnoreCollisionCheck(b, true);
        b->setIgnoreCollisionCheck(a, true);
        cleanPair(a, b);
    }
    appliedIgnores = std::move(wanted);
}

void PhysicsWorld::Impl::forgetObject(btCollisionObject* object) {
    // The object is about to go: nothing may keep its address in an ignore list.
    std::erase_if(appliedIgnores, [object](const std::pair<btCollisionObject*, btCollisionObject*>& p) {
        if (p.first != object && p.second != object) return false;
        p.first->setIgnoreCollisionCheck(p.second, false);
        p.second->setIgnoreCollisionCheck(p.first, false);
        return true;
    });
    ignoresDirty = true;
}

// ---- stepping ----

void PhysicsWorld::Impl::syncBeforeStep() {
    for (RigidBody* rb : bodies) {
        RigidBody::Impl& bi = *rb->impl();
        const Transform& t = rb->transform();
        if (t.lossyScale() != bi.lastScale) {
            bi.lastScale = t.lossyScale();
            markShapeDirty(*rb);
        }
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (!bi.dynamic()) {
            // Driven by its transform; Bullet works out its velocity from the move.
            bi.body->setWorldTransform(toBt(p, q));
        } else if (p != bi.lastPosition || !(q == bi.lastRotation)) {
            // Game code moved the object: the body jumps there, keeping its velocity.
            const btTransform pose = toBt(p, q);
            bi.body->setWorldTransform(pose);
            bi.body->setInterpolationWorldTransform(pose);
        }
        bi.lastPosition = p;
        bi.lastRotation = q;
        bi.preStepVelocity = fromBt(bi.body->getLinearVelocity());
    }
    for (Collider* c : colliders) {
        Collider::Impl& ci = *c->impl();
        if (!ci.inWorld || ci.placementUnchanged()) continue;
        if (c->transform().lossyScale() != ci.lastScale) {
            ci.placement.clear();
            colliderChanged(*c);
            continue;
        }
        ci.rememberPlacement();
        Vector3 p;
        Quaternion q;
        ci.pose(p, q);
        if (p == ci.lastPosition && q == ci.lastRotation) continue;
        const btTransform pose = toBt(p, q);
        ci.object.setWorldTransform(pose);
        ci.object.setInterpolationWorldTransform(pose);
        // Static scenery is not in Bullet's per-step bounds update: a moved one gets its bounds here.
        if (ci.role == ColliderRole::Static) world.updateSingleAabb(&ci.object);
        ci.lastPosition = p;
        ci.lastRotation = q;
    }
}

void PhysicsWorld::Impl::writeBack() {
    // Parents first: writing a parent moves its children. Roots (nearly all bodies) go in list order at
    // once; bodies below others follow, shallower first, each depth in list order.
    deeperBodies.clear();
    auto write = [](RigidBody& rb) {
        const btTransform& w = rb.impl()->body->getWorldTransform();
        rb.transform().setPositionAndRotation(fromBt(w.getOrigin()), fromBt(w.getRotation()));
    };
    for (RigidBody* rb : bodies) {
        if (!rb->impl()->dynamic()) continue;
        int depth = 0;
        for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
        if (depth == 0)
            write(*rb);
        else
            deeperBodies.emplace_back(depth, rb);
    }
    std::stable_sort(deeperBodies.begin(), deeperBodies.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rb] : deeperBodies) write(*rb);
    for (RigidBody* rb : bodies)
        if (rb->impl()->dynamic()) rb->impl()->rememberPose();
}

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* object, int childIndex) const {
    switch (static_cast<OwnerKind>(object->getUserIndex())) {
    case OwnerKind::Body: {
        const auto& children = static_cast<RigidBody*>(object->getUserPointer())->impl()->children;
        if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
        return children[static_cast<std::size_t>(childIndex)].get();
    }
    case OwnerKind::Collider: return static_cast<Collider*>(object->getUserPointer());
    default: return nullptr;
    }
}

void PhysicsWorld::Impl::gatherContacts() {
    auto velocityOf = [](RigidBody* rb) {
        if (!rb || !rb->impl()->inWorld) return Vector3::zero();
        // Dynamic bodies: before the step, as the solver has already resolved the impact.
        return rb->impl()->dynamic() ? rb->impl()->preStepVelocity
                                     : fromBt(rb->impl()->body->getLinearVelocity());
    };
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (m->getNumContacts() == 0 || !o0->checkCollideWith(o1) || !o1->checkCollideWith(o0) ||
            treeIgnored(o0, o1))
            continue;
        Collider *lastA = nullptr, *lastB = nullptr;
        RigidBody *bodyA = nullptr, *bodyB = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > ContactSlop) continue;
            Collider* a = colliderOf(o0, pt.m_index0);
            Collider* b = colliderOf(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            if (a != lastA || b != lastB) {
                lastA = a;
                lastB = b;
                bodyA = a->attachedRigidBody();
                bodyB = b->attachedRigidBody();
            }
            if (bodyA && bodyA == bodyB) continue; // a trigger on its own body
            const Vector3 point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            contacts.add(*a, *b, point, fromBt(pt.m_normalWorldOnB), pt.getDistance(), velocityOf(bodyA),
                         velocityOf(bodyB));
        }
    }
}

void PhysicsWorld::Impl::step(float dt) {
    syncBeforeStep();
    settleBounds(true);
    flush();
    // Exactly one step of the engine's fixed length: no sub-stepping, no interpolation.
    const auto before = std::chrono::steady_clock::now();
    world.stepSimulation(dt, 0);
    libraryStepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    writeBack();
    gatherContacts();
    contacts.deliver();
}

} // namespace engine
