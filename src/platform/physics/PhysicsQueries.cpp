/*
 * Answers ray and sphere questions about the physics world by handing Bullet a collector object
 * and translating what it gathers into colliders. Each query that gets past its argument checks
 * flushes pending changes first, so that Bullet sees roles, shapes and bounds as game code last
 * left them. Bullet then asks the collector's needsCollision about an object and passes its hits
 * to addSingleResult, whose closest fraction limits how far later shapes are tested. Records hold
 * raw object pointers and child indices, so they are resolved through colliderOf before the query
 * returns.
 */
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"

#include <algorithm>

namespace engine {
namespace {

// Rays longer than this lose precision in the broadphase; nothing in a stage is that far away.
constexpr float MaxRayLength = 1e5f;

// A hit as Bullet reports it, kept small until toHit resolves it. The fraction runs from 0 at the
// ray's origin to 1 at its end, so it means a distance only together with the length that was
// cast.
struct RayRecord {
    const btCollisionObject* object;
    // -1 when Bullet gave no shape info, as for an object that is a single convex shape.
    int child;
    float fraction;
    btVector3 normal;
};

// Serves two queries: with `all` false it narrows down to the nearest hit, with `all` true it
// keeps whatever is hit, in the order Bullet finds it.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(bool all, bool triggers) : all_(all), triggers_(triggers) {}

    // Replaces Bullet's own group and mask test, so the collision groups have no say in queries.
    // An object without contact response counts as a trigger here.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers_ || o->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet reports the child shape's index here.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // Normals are directions, so a local one is turned by the object's rotation alone; its
        // position must not be added.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The base class's hasHit() reads this pointer, so it is set even though the records carry
        // the object too.
        m_collisionObject = r.m_collisionObject;
        const RayRecord record{r.m_collisionObject, child, r.m_hitFraction, normal};
        if (all_) {
            // The closest fraction stays at its starting value, so a near hit does not hide those
            // behind it.
            hits.push_back(record);
            return m_closestHitFraction;
        }
        // Bullet reports nothing beyond the closest fraction, so a new hit replaces the old one.
        // After hits at 0.6 and then 0.4 the list holds just 0.4, and a shape at 0.5 is passed
        // over.
        hits.assign(1, record);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<RayRecord> hits;

private:
    bool all_;
    bool triggers_;
};

// The nearest hit on a collider the filter takes; a tie goes to the hit found first, as raycastAll's list
// (sorted by distance, stable while it holds sixteen hits or fewer) puts it first. Asks the filter about an
// object's colliders before its shapes are tested.
class FirstAcceptedCollector : public btCollisionWorld::RayResultCallback {
public:
    FirstAcceptedCollector(const PhysicsWorld::Impl& world, ColliderFilter accept, bool triggers)
        : world_(world), accept_(accept), triggers_(triggers) {}

    // Besides answering Bullet, this leaves the filter's answers behind for addSingleResult, which
    // is why those members are mutable. The filter runs in the middle of Bullet's walk, so it must
    // not add, remove or move physics objects.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!triggers_ && !o->hasContactResponse()) return false;
        current_ = o;
        accepted_.clear();
        switch (static_cast<OwnerKind>(o->getUserIndex())) {
        case OwnerKind::Body: {
            bool any = false;
            for (const Ref<Collider>& child :
                 static_cast<RigidBody*>(o->getUserPointer())->impl()->children) {
                const Collider* c = child.get();
                const bool take = c && accept_(*c);
                // Rejected and vanished children get an entry too, so that positions keep matching
                // Bullet's child indices: accepted, gone, accepted is stored as true, false, true.
                accepted_.push_back(take);
                any = any || take;
            }
            // A body with no accepted collider is skipped whole, before any shape test.
            return any;
        }
        case OwnerKind::Collider: return accept_(*static_cast<const Collider*>(o->getUserPointer()));
        default: return false;
        }
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // On a body the index picks the filter's answer. With answers true, false, true a hit on
        // child 1 is dropped, and so is one without a usable index.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // Only the shapes of the object last asked about are tested, so its answers are at hand.
        if (r.m_collisionObject == current_ &&
            static_cast<OwnerKind>(current_->getUserIndex()) == OwnerKind::Body &&
            (child < 0 || child >= static_cast<int>(accepted_.size()) ||
             !accepted_[static_cast<std::size_t>(child)]))
            return m_closestHitFraction;
        if (!world_.colliderOf(r.m_collisionObject, child)) return m_closestHitFraction;
        // Strictly nearer, so that ties keep the earlier hit: of 0.5, 0.5 and 0.3 in that order,
        // the second is dropped and the third takes over.
        if (found && !(r.m_hitFraction < best.fraction)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best = RayRecord{r.m_collisionObject, child, r.m_hitFraction, normal};
        found = true;
        m_collisionObject = r.m_collisionObject;
        // The closest fraction stays where it is: every shape is tested as raycastAll tests it.
        return m_closestHitFraction;
    }

    bool found = false;
    // Meaningful only once `found` is true.
    RayRecord best{};

private:
    const PhysicsWorld::Impl& world_;
    ColliderFilter accept_;
    bool triggers_;
    mutable const btCollisionObject* current_ = nullptr;
    mutable std::vector<bool> accepted_; // the current body's colliders, by child index
};

// Stops looking at shapes once any collider is hit: for questions that need no more than yes or no.
class AnyHitCollector : public btCollisionWorld::RayResultCallback {
public:
    AnyHitCollector(const PhysicsWorld::Impl& world, bool triggers) : world_(world), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Bullet may go on offering objects after the hit; refusing them here spares their shape
        // tests.
        if (found) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers_ || o->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // A hit with no collider behind it does not count, and the search goes on with the
        // fraction unchanged.
        if (!world_.colliderOf(r.m_collisionObject, child)) return m_closestHitFraction;
        found = true;
        m_collisionObject = r.m_collisionObject;
        // Nothing can be nearer than 0, so the shapes left in the same object cannot yield another
        // hit.
        m_closestHitFraction = 0.0f;
        return 0.0f;
    }

    bool found = false;

private:
    const PhysicsWorld::Impl& world_;
    bool triggers_;
};

// Gathers the colliders touching a probe object, each listed once however many contact points it
// has.
class SphereCollector : public btCollisionWorld::ContactResultCallback {
public:
    SphereCollector(const PhysicsWorld::Impl& world, const btCollisionObject* probe, bool triggers)
        : world_(world), probe_(probe), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe_ && (triggers_ || o->hasContactResponse());
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart. A distance of 0.01 is a gap
        // and is skipped; 0 or -0.2 is touching or overlapping.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // The probe may come on either side of the pair, and the child index has to be taken from
        // the side that is not the probe.
        const bool probeFirst = w0->getCollisionObject() == probe_;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = world_.colliderOf(other, probeFirst ? index1 : index0);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    const PhysicsWorld::Impl& world_;
    const btCollisionObject* probe_;
    bool triggers_;
};

// Casts the ray; false for a zero direction or no length.
bool castRay(PhysicsWorld::Impl& w, const Vector3& origin, const Vector3& direction, float maxDistance,
             btCollisionWorld::RayResultCallback& cb, Vector3& unit, float& length) {
    const float n = direction.length();
    // Written as negated comparisons so that NaN is refused as well. On this path nothing is
    // flushed and `unit` and `length` are left as they were.
    if (!(n > 0.0f) || !(maxDistance > 0.0f)) return false;
    w.flush();
    unit = direction / n;
    // An infinite maxDistance is cut here too. Callers must turn fractions into distances with
    // this length, not with the one they asked for.
    length = std::min(maxDistance, MaxRayLength);
    w.world.rayTest(toBt(origin), toBt(origin + unit * length), cb);
    return true;
}

// Every object whose bounds meet the box.
class BoxCollector : public btBroadphaseAabbCallback {
public:
    explicit BoxCollector(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // Triggers are let in here; each ray's collector sorts them out later.
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& out_;
};

// Fills `hit` from a record, or leaves it untouched and returns false when no collider stands
// behind the record. `unit` and `length` must be those of the cast: with length 50, a fraction of
// 0.2 gives a distance of 10.
bool toHit(const PhysicsWorld::Impl& w, const RayRecord& r, const Vector3& origin, const Vector3& unit,
           float length, RaycastHit& hit) {
    Collider* c = w.colliderOf(r.object, r.child);
    if (!c) return false;
    hit.distance = r.fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = fromBt(r.normal).normalized();
    hit.collider = c;
    hit.rigidBody = c->attachedRigidBody();
    hit.object = &c->object();
    return true;
}

} // namespace

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, QueryTriggers triggers) const {
    RayCollector cb(false, triggers == QueryTriggers::Collide);
    Vector3 unit;
    float length = 0.0f;
    // The emptiness check must come before front() below, which needs at least one record.
    if (!castRay(*impl_, origin, direction, maxDistance, cb, unit, length) || cb.hits.empty()) return false;
    return toHit(*impl_, cb.hits.front(), origin, unit, length, hit);
}

bool PhysicsWorld::raycastAny(const Vector3& origin, const Vector3& direction, float maxDistance,
                              QueryTriggers triggers) const {
    bool hit = false;
    // A batch of one, so single and batched rays give the same answers; a zero direction gives
    // false.
    raycastsAny(origin, std::span<const Vector3>(&direction, 1), maxDistance, std::span<bool>(&hit, 1),
                triggers);
    return hit;
}

void PhysicsWorld::raycastsAny(const Vector3& origin, std::span<const Vector3> directions, float maxDistance,
                               std::span<bool> hits, QueryTriggers triggers) const {
    Impl& w = *impl_;
    // The shorter span decides: with five directions and three results, three rays are cast.
    // Result entries beyond the directions are not written.
    const std::size_t n = std::min(directions.size(), hits.size());
    // Done before the early return, so that the results are defined even when no ray is cast.
    std::fill(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), false);
    if (!(maxDistance > 0.0f) || n == 0) return;
    w.flush();
    const float length = std::min(maxDistance, MaxRayLength);
    const btVector3 from = toBt(origin);
    // The rays' ends, and the box around all of them: one walk of the broad phase finds every object any
    // of them can meet.
    std::vector<btVector3> ends(n);
    btVector3 lo = from, hi = from;
    for (std::size_t i = 0; i < n; ++i) {
        const float len = directions[i].length();
        // A zero direction leaves its end unset and the box unchanged. The loop below skips the
        // same rays, so the unset end is not read.
        if (!(len > 0.0f)) continue;
        ends[i] = toBt(origin + directions[i] / len * length);
        lo.setMin(ends[i]);
        hi.setMax(ends[i]);
    }
    // Shared by calls on this world, so two of them must not run at once. It is cleared before use
    // because pointers from the last query may be stale.
    std::vector<const btCollisionObject*>& candidates = w.queryScratch;
    candidates.clear();
    BoxCollector collect(candidates);
    w.broadphase.aabbTest(lo, hi, collect);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    for (std::size_t i = 0; i < n; ++i) {
        if (!(directions[i].length() > 0.0f)) continue;
        const btTransform toPose(btQuaternion::getIdentity(), ends[i]);
        // Left at full length, not normalised, so that box entry is measured in ray fractions and
        // the range 0 to 1 below covers exactly the ray. For d = (10, 0, 0), a box starting 4
        // units ahead is entered at 0.4.
        const btVector3 d = ends[i] - from;
        // The broad phase's own ray-box test, with the ray's inverse direction worked out once.
        const btVector3 inv(d[0] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[0],
                            d[1] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[1],
                            d[2] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[2]);
        // Tells the box test which bound is met first on each axis: the minimum for a ray going up
        // the axis, the maximum for one going down.
        const unsigned sign[3] = {inv[0] < 0.0f, inv[1] < 0.0f, inv[2] < 0.0f};
        AnyHitCollector cb(w, triggers == QueryTriggers::Collide);
        for (const btCollisionObject* o : candidates) {
            btBroadphaseProxy* proxy = const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle());
            if (!cb.needsCollision(proxy)) continue;
            const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            btScalar entry = 0.0f;
            if (!btRayAabb2(from, inv, sign, bounds, entry, 0.0f, 1.0f)) continue;
            btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(o),
                                            o->getCollisionShape(), o->getWorldTransform(), cb);
            // One hit settles this ray; the next ray starts over with a fresh collector and the
            // same candidates.
            if (cb.found) break;
        }
        hits[i] = cb.found;
    }
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, QueryTriggers triggers) const {
    RayCollector cb(true, triggers == QueryTriggers::Collide);
    Vector3 unit;
    float length = 0.0f;
    std::vector<RaycastHit> out;
    if (!castRay(*impl_, origin, direction, maxDistance, cb, unit, length)) return out;
    // Nearest first, which the loop below relies on to keep each collider's nearest hit. Terrain
    // at 0.2 and 0.7 with a box at 0.5 comes out as terrain, then box.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RayRecord& a, const RayRecord& b) { return a.fraction < b.fraction; });
    for (const RayRecord& r : cb.hits) {
        RaycastHit hit;
        if (!toHit(*impl_, r, origin, unit, length, hit)) continue;
        // One hit per collider (terrain may be crossed more than once): the nearest.
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit& h) { return h.collider == hit.collider; }))
            continue;
        out.push_back(hit);
    }
    return out;
}

bool PhysicsWorld::raycastFirst(const Vector3& origin, const Vector3& direction, float maxDistance,
                                RaycastHit& hit, ColliderFilter accept, QueryTriggers triggers) const {
    FirstAcceptedCollector cb(*impl_, accept, triggers == QueryTriggers::Collide);
    Vector3 unit;
    float length = 0.0f;
    // `best` is read only after a hit was accepted; otherwise `hit` stays as the caller passed it.
    if (!castRay(*impl_, origin, direction, maxDistance, cb, unit, length) || !cb.found) return false;
    return toHit(*impl_, cb.best, origin, unit, length, hit);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vector3& center, float radius,
                                                   QueryTriggers triggers) const {
    impl_->flush();
    // A probe outside the world: contactTest finds what it touches without adding it.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Keeps a plain pointer to the sphere, so the sphere must outlive it; both last until the
    // function returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    // The collector needs the probe's address to leave it out of the results and to tell the two
    // sides of a contact apart.
    SphereCollector cb(*impl_, &probe, triggers == QueryTriggers::Collide);
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

} // namespace engine
