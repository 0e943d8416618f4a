#pragma once

#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Turns the pairs of colliders touching after a step into callbacks: entered for a pair new since the step
// before, staying for a solid pair that was already touching (triggers only report entering). All events
// are worked out before any is delivered, and every target is looked up again through its Ref before each
// call, because handlers may deactivate or destroy anything.
class ContactTracker {
public:
    // One touching point of a and b. The normal points from b towards a; the velocities are each side's.
    void add(Collider& a, Collider& b, const Vector3& point, const Vector3& normal, float separation,
             const Vector3& velocityA, const Vector3& velocityB);
    // Compares this step's pairs with the last step's and delivers the callbacks.
    void deliver();
    // Drops the pairs of a collider leaving the world, so that it enters afresh when it comes back.
    void forget(const Collider& collider);
    void clear();

private:
    struct Key {
        std::uint64_t a = 0, b = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.a * 0x9e3779b97f4a7c15ull ^ k.b);
        }
    };
    struct Touch {
        Ref<Collider> a, b;
        bool trigger = false;
        Vector3 velocityA, velocityB;
        std::vector<ContactPoint> points; // normals from b towards a
    };
    enum class Kind { TriggerEnter, CollisionEnter, CollisionStay };
    struct Event {
        Kind kind;
        Ref<SceneObject> target;
        Ref<Collider> other;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };

    static std::uint64_t packed(const Collider& c);
    static Key keyOf(const Collider& a, const Collider& b);
    static void addSide(std::vector<Event>& out, Kind kind, Collider& self, Collider& other,
                        const Vector3& relativeVelocity, const std::vector<ContactPoint>& points, bool flip);
    static void dispatch(const Event& e);

    std::vector<Touch> touches_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::unordered_set<Key, KeyHash> previous_;
};

} // namespace engine
