/*
 * Gathers touching points through add(), one Touch per pair of colliders, until deliver() turns
 * them into events for both sides and empties the lists. previous_ carries the pairs over to the
 * next deliver(), which is how a new contact is told from a lasting one. deliver() therefore
 * belongs once after all the add() calls of a step: an extra call without points would make
 * lasting pairs enter again.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace engine {

std::uint64_t ContactTracker::packed(const Collider& c) {
    const Handle h = c.handle();
    // Index 3 with generation 7 packs to 0x0000000300000007, so handles that differ only in
    // generation give different keys.
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b) {
    const std::uint64_t ka = packed(a), kb = packed(b);
    return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

void ContactTracker::add(Collider& a, Collider& b, const Vector3& point, const Vector3& normal,
                         float separation, const Vector3& velocityA, const Vector3& velocityB) {
    const Key key = keyOf(a, b);
    // touches_.size() is the slot that the push_back below fills, so a fresh entry must be pushed
    // before anything else is. Later points of the pair leave the trigger flag and velocities as
    // the first one set them.
    auto [it, fresh] = index_.try_emplace(key, touches_.size());
    if (fresh) {
        Touch t;
        t.a = &a;
        t.b = &b;
        t.trigger = a.isTrigger() || b.isTrigger();
        t.velocityA = velocityA;
        t.velocityB = velocityB;
        touches_.push_back(std::move(t));
    }
    Touch& t = touches_[it->second];
    // Another manifold may list the pair the other way round.
    const bool swapped = t.a.get() != &a;
    t.points.push_back(ContactPoint{point, swapped ? -normal : normal, separation});
}

void ContactTracker::addSide(std::vector<Event>& out, Kind kind, Collider& self, Collider& other,
                             const Vector3& relativeVelocity, const std::vector<ContactPoint>& points,
                             bool flip) {
    Event e{kind, Ref<SceneObject>(&self.object()), Ref<Collider>(&other), relativeVelocity, {}};
    if (kind != Kind::TriggerEnter) {
        e.contacts = points;
        if (flip)
            for (ContactPoint& p : e.contacts) p.normal = -p.normal;
    }
    RigidBody* body = self.attachedRigidBody();
    // A collider below its body reports to both objects. When they are the same object one event
    // is enough, and a second would call its handlers twice.
    const bool bodyElsewhere = body && &body->object() != &self.object();
    if (bodyElsewhere) {
        Event onBody = e;
        onBody.target = &body->object();
        out.push_back(std::move(e));
        out.push_back(std::move(onBody));
    } else {
        out.push_back(std::move(e));
    }
}

void ContactTracker::deliver() {
    std::vector<Event> events;
    std::unordered_set<Key, KeyHash> now;
    for (Touch& t : touches_) {
        Collider* a = t.a.get();
        Collider* b = t.b.get();
        if (!a || !b) continue;
        const Key key = keyOf(*a, *b);
        // Recorded before triggers are skipped, so that a trigger pair still touching is known in
        // the next step. Three steps in contact give enter, stay, stay for a solid pair and a
        // single enter for a trigger.
        now.insert(key);
        const bool entered = !previous_.contains(key);
        if (t.trigger && !entered) continue;
        const Kind kind =
            t.trigger ? Kind::TriggerEnter : (entered ? Kind::CollisionEnter : Kind::CollisionStay);
        addSide(events, kind, *a, *b, t.velocityA - t.velocityB, t.points, false);
        addSide(events, kind, *b, *a, t.velocityB - t.velocityA, t.points, true);
    }
    // Settled before any handler runs: a handler deactivating a collider calls forget().
    previous_ = std::move(now);
    touches_.clear();
    index_.clear();
    for (const Event& e : events) dispatch(e);
}

void ContactTracker::dispatch(const Event& e) {
    SceneObject* target = e.target.get();
    if (!target || !target->activeInHierarchy()) return;
    std::vector<Ref<Component>> receivers;
    receivers.reserve(target->components().size());
    // The loop below runs over this list of Refs, because a handler may add or remove components
    // and upset a loop over the target's own list.
    for (const auto& c : target->components()) receivers.emplace_back(c.get());
    Collision collision;
    collision.relativeVelocity = e.relativeVelocity;
    collision.contacts = e.contacts;
    for (const Ref<Component>& ref : receivers) {
        Collider* other = e.other.get();
        if (!other) return;
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (e.kind == Kind::TriggerEnter) {
            c->onTriggerEnter(*other);
            continue;
        }
        collision.collider = other;
        collision.rigidBody = other->attachedRigidBody();
        collision.object = &other->object();
        if (e.kind == Kind::CollisionEnter)
            c->onCollisionEnter(collision);
        else
            c->onCollisionStay(collision);
    }
}

void ContactTracker::forget(const Collider& collider) {
    const std::uint64_t k = packed(collider);
    // The collider may be either half of a key, so the whole set is searched.
    std::erase_if(previous_, [k](const Key& key) { return key.a == k || key.b == k; });
}

void ContactTracker::clear() {
    touches_.clear();
    index_.clear();
    previous_.clear();
}

} // namespace engine
