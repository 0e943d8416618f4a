#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"

#include <algorithm>

namespace engine {
namespace {

// Rays longer than this lose precision in the broadphase; nothing in a stage is that far away.
constexpr float MaxRayLength = 1e5f;

struct RayRecord {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
};

class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(bool all, bool triggers) : all_(all), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers_ || o->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet reports the child shape's index here.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        const RayRecord record{r.m_collisionObject, child, r.m_hitFraction, normal};
        if (all_) {
            hits.push_back(record);
            return m_closestHitFraction;
        }
        hits.assign(1, record);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<RayRecord> hits;

private:
    bool all_;
    bool triggers_;
};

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
        if (cp.getDistance() > 0.0f) return 0.0f;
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
             RayCollector& cb, Vector3& unit, float& length) {
    const float n = direction.length();
    if (!(n > 0.0f) || !(maxDistance > 0.0f)) return false;
    w.flush();
    unit = direction / n;
    length = std::min(maxDistance, MaxRayLength);
    w.world.rayTest(toBt(origin), toBt(origin + unit * length), cb);
    return true;
}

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
    if (!castRay(*impl_, origin, direction, maxDistance, cb, unit, length) || cb.hits.empty()) return false;
    return toHit(*impl_, cb.hits.front(), origin, unit, length, hit);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, QueryTriggers triggers) const {
    RayCollector cb(true, triggers == QueryTriggers::Collide);
    Vector3 unit;
    float length = 0.0f;
    std::vector<RaycastHit> out;
    if (!castRay(*impl_, origin, direction, maxDistance, cb, unit, length)) return out;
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

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vector3& center, float radius,
                                                   QueryTriggers triggers) const {
    impl_->flush();
    // A probe outside the world: contactTest finds what it touches without adding it.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereCollector cb(*impl_, &probe, triggers == QueryTriggers::Collide);
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

} // namespace engine
