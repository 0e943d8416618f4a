#pragma once

// Private state of the physics components and world, shared by the files of this folder only.

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

// Collision filter groups. Static scenery never meets static scenery or kinematic bodies (Bullet complains
// about such pairs and they can never respond); a trigger with no body only meets things that move.
namespace physicsgroup {
constexpr int Dynamic = 1;
constexpr int Static = 2;
constexpr int Kinematic = 4;
constexpr int BodyTrigger = 16;
constexpr int FreeTrigger = 32;
constexpr int All = Dynamic | Static | Kinematic | BodyTrigger | FreeTrigger;
} // namespace physicsgroup

// What the user pointer of a btCollisionObject is, by its user index.
enum class OwnerKind : int { None = 0, Body = 1, Collider = 2 };

// How an enabled collider takes part: part of a body's compound, or an object of its own.
enum class ColliderRole { None, Child, Static, BodyTrigger, FreeTrigger };

struct RigidBody::Impl {
    explicit Impl(RigidBody& owner);

    RigidBody& owner;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<Ref<Collider>> children; // compound child index -> collider
    std::unique_ptr<btRigidBody> body;
    PhysicsWorld::Impl* home = nullptr; // the world it joined once (kept while out of it)
    bool inWorld = false;
    bool shapeDirty = true;
    bool rebuildQueued = false; // listed in the world's bodies to rebuild
    std::size_t index = 0;      // in the world's list of bodies, while in the world
    // In the world's list of bodies moved by game code whose bounds the broad phase has not seen yet.
    static constexpr std::size_t NotStale = static_cast<std::size_t>(-1);
    std::size_t staleIndex = NotStale;
    bool wasKinematic = false; // as inserted: the collision groups depend on it
    // The world pose last written to or read from the transform: a different pose there means game code
    // moved the object, and the body follows.
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale{1.0f, 1.0f, 1.0f};
    Vector3 preStepVelocity;
    bool reportedMass = false;

    bool dynamic() const { return !owner.isKinematic(); }
    void rememberPose();
    // Mass, inertia, damping, gravity and the kinematic flag from the component's fields. Gravity is left
    // alone when worldGravity is null (not in a world yet).
    void applySettings(const btVector3* worldGravity, float fixedStep);
    float effectiveMass() const;
};

struct Collider::Impl {
    explicit Impl(Collider& owner);

    Collider& owner;
    PhysicsWorld::Impl* home = nullptr;
    bool registered = false; // enabled and listed by the world
    ColliderRole role = ColliderRole::None;
    RigidBody* body = nullptr;               // Child role: the body whose compound holds it
    std::unique_ptr<btCollisionShape> shape; // own shape, for the roles with an object of their own
    btCollisionObject object;
    bool inWorld = false;
    bool rebuild = false;
    bool queued = false;           // listed in the world's colliders whose role is to be settled
    std::size_t index = 0;         // in the world's list of enabled colliders
    std::vector<float> heightData; // the heightfield's samples, read by Bullet in place
    Vector3 shapeOffset;           // from the object's placement to the shape's origin, in scaled local axes
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale;
    bool reported = false; // bad data is logged once
    // Touches nothing of this object's tree (PhysicsWorld::ignoreTree).
    Ref<SceneObject> ignoredTree;

    // World placement of the collision object (centre and shape offset applied).
    void pose(Vector3& position, Quaternion& rotation) const;

    // What the pose was last worked out from: the centre and every transform from the collider's up to the
    // root, with its count of writes. While all of it is unchanged the pose is too (static scenery, most of
    // the colliders), and working it out again is skipped. Addresses are only compared, never followed.
    struct Link {
        const Transform* transform;
        std::uint64_t changes;
    };
    std::vector<Link> placement;
    Vector3 placementCenter;
    bool placementUnchanged() const;
    void rememberPlacement();
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& engine);
    ~Impl();

    Engine& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    ContactTracker contacts;
    // Bad-data lines already logged: copies of one template (pooled shots) report their fault once.
    std::set<std::string> reported;

    // Swap-removed: no order among them decides anything.
    std::vector<RigidBody*> bodies;   // in the world
    std::vector<Collider*> colliders; // enabled
    std::unordered_set<RigidBody*> homedBodies;
    std::unordered_set<Collider*> homedColliders;
    // What changed since the last flush, so that a flush (before every query) costs what changed, not the
    // size of the world.
    std::vector<Collider*> unsettled;    // role to be worked out again
    std::vector<RigidBody*> reshape;     // compound to be built again
    std::vector<RigidBody*> staleBounds; // moved by game code since the broad phase last saw them

    struct IgnoredPair {
        Ref<Collider> a, b;
    };
    std::vector<IgnoredPair> ignored;
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> appliedIgnores;
    bool ignoresDirty = false;
    double libraryStepSeconds = 0.0;
    std::vector<const btCollisionObject*> queryScratch;   // reused by queries, so that they allocate nothing
    std::vector<std::pair<int, RigidBody*>> deeperBodies; // writeBack's bodies below others, by depth

    // Membership, called by the components.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodyDestroyed(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderDestroyed(Collider& collider);
    void refreshBody(RigidBody& body);
    void colliderChanged(Collider& collider);

    // A body moved by game code: queries before the next step must see it where it now is. Its bounds are
    // brought up to date when a query comes (or by the step itself), not once for every move.
    void markBoundsStale(RigidBody& body);
    void unlistStale(RigidBody::Impl& body);
    // Brings the listed bodies' bounds up to date; with stepFollows, only those the step will not update.
    void settleBounds(bool stepFollows);
    // Settles roles, shapes, bounds and ignored pairs before a step or a query.
    void flush();
    void step(float dt);

    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    // True when a collider of one of the two objects ignores the tree the other belongs to.
    static bool treeIgnored(const btCollisionObject* a, const btCollisionObject* b);
    // The dispatcher's pair callback: ignored trees meet no more and lose the contacts they had.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    btCollisionObject* collisionObjectOf(const Collider& collider) const;
    float fixedStep() const;

private:
    ColliderRole roleFor(Collider& c, RigidBody*& body);
    void markShapeDirty(RigidBody& body);
    void unsettleBelow(RigidBody& body);
    void leaveRole(Collider& c);
    void joinRole(Collider& c, ColliderRole role, RigidBody* body);
    void rebuildBody(RigidBody& body);
    void applyBodySettings(RigidBody& body);
    void insertBody(RigidBody& body);
    void syncBeforeStep();
    void writeBack();
    void gatherContacts();
    void refreshIgnores();
    void forgetObject(btCollisionObject* object);
    void cleanPair(btCollisionObject* a, btCollisionObject* b);
};

// Builds the Bullet shape of a collider at an absolute scale; null (with one log line) for bad data.
// Heightfields keep their samples in `impl.heightData` and set `impl.shapeOffset`.
std::unique_ptr<btCollisionShape> makeColliderShape(Collider& collider, const Vector3& scale);

// Logs "<type> on <path>: <what>" for a collider's first problem only, and a line the world has logged
// before not again.
void reportOnce(Collider& c, const std::string& what);

} // namespace engine
