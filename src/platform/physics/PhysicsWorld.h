#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

class Collider;
class Engine;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal; // pointing from the other collider towards this one
    float separation = 0.0f;
};

// What a collision callback receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    RigidBody* rigidBody = nullptr; // its body, if any
    SceneObject* object = nullptr;  // the other collider's object
    Vector3 relativeVelocity;       // this side's velocity minus the other's, as they met (before the step)
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    SceneObject* object = nullptr;
};

enum class QueryTriggers { Ignore, Collide };

// Whether a query takes a collider: a reference to a caller's callable (it must outlive the call), copied for
// nothing. The callable must only read: a query may ask it about a collider more than once.
class ColliderFilter {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ColliderFilter>)
        ColliderFilter(const F& accept) // NOLINT(google-explicit-constructor): a lambda is passed as it is
        : callable_(&accept), call_([](const void* f, const Collider& c) {
              return static_cast<bool>((*static_cast<const F*>(f))(c));
          }) {}
    bool operator()(const Collider& c) const { return call_(callable_, c); }

private:
    const void* callable_;
    bool (*call_)(const void*, const Collider&);
};

// The physics world of an engine (Bullet underneath). Gravity (0, -9.81, 0). After each step it delivers
// collision entered / staying and trigger entered callbacks to the collider's object and, where different,
// to its rigid body's object. Every pair touching in the step is reported, even when a handler has already
// taken the other side away; receivers that are no longer active and enabled hear nothing.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr SystemOrder Order = SystemOrder::Physics;
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static PhysicsWorld& of(Engine& engine);

    Vector3 gravity() const;
    void setGravity(const Vector3& g);

    // Nearest hit along the ray within maxDistance; direction need not be normalised.
    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Whether the ray hits any collider within maxDistance: cheaper than raycast when the answer is all
    // that is needed (it stops looking at shapes after the first hit).
    bool raycastAny(const Vector3& origin, const Vector3& direction, float maxDistance,
                    QueryTriggers triggers = QueryTriggers::Ignore) const;
    // For rays from one point, in each of `directions` (need not be normalised): whether each hits any
    // collider within maxDistance, written to hits[i]. The same answers as raycastAny ray by ray, with one
    // walk of the broad phase for all of them.
    void raycastsAny(const Vector3& origin, std::span<const Vector3> directions, float maxDistance,
                     std::span<bool> hits, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider the ray crosses, nearest first.
    std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The first hit of raycastAll's list whose collider `accept` takes. Colliders are put to `accept` before
    // the ray is tested against their shapes, so those it refuses (a shot's own aircraft, its own side) cost
    // no shape test.
    bool raycastFirst(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      ColliderFilter accept, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Colliders touching or inside the sphere.
    std::vector<Collider*> overlapSphere(const Vector3& center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    // Stops (or restores) contacts between two colliders.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    // Stops contacts between `collider` and every collider of `root`'s tree (root and all below it, inactive
    // ones and ones added later included) while root lives, in place of the tree set before; null sets none.
    // Costs nothing per pair of colliders: a shot fired from an aircraft passes through its own side.
    void ignoreTree(Collider& collider, SceneObject* root);

    void physicsStep(float step) override;
    // Wall-clock seconds the physics library itself spent in the last step, without the engine's work
    // around it (bringing bodies in, writing poses back, delivering contacts). For profiling only.
    double lastLibraryStepSeconds() const;
    void sceneUnloading(Scene& scene) override;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
