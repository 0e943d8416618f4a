// The physics layer through the engine's frame loop: bodies, forces, contacts and triggers, queries, terrain.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The time of one frame, in seconds; 50 frames make one simulated second, which the expected
// values below rely on.
constexpr float Step = 0.02f;

// Writes down the physics callbacks it receives; `then` adds behaviour after the note is taken.
class ContactProbe : public Component {
    VOLANTIS_COMPONENT(ContactProbe)
public:
    // Holds copies of the velocity and contact points, so they can be checked after the callback
    // has returned. The pointers are not owned and must not be followed once the object they name
    // is destroyed.
    struct Entry {
        std::string kind; // "trigger", "enter", "stay"
        Collider* other = nullptr;
        RigidBody* otherBody = nullptr;
        SceneObject* otherObject = nullptr;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };
    std::vector<Entry> log;
    // May destroy or deactivate scene objects from inside a physics callback; several tests below
    // use it for exactly that.
    std::function<void(ContactProbe&, const Entry&)> then;

    int count(const std::string& kind) const {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const Entry& e) { return e.kind == kind; }));
    }
    // Returns null when there is no such entry. The pointer leads into log, so it stays valid only
    // until another callback appends an entry.
    const Entry* first(const std::string& kind) const {
        auto it = std::find_if(log.begin(), log.end(), [&](const Entry& e) { return e.kind == kind; });
        return it == log.end() ? nullptr : &*it;
    }

    // A trigger callback carries only the other collider. Its body and object are looked up here,
    // while velocity and contacts stay empty.
    void onTriggerEnter(Collider& other) override {
        note({"trigger", &other, other.attachedRigidBody(), &other.object(), {}, {}});
    }
    void onCollisionEnter(const Collision& c) override { note(entry("enter", c)); }
    void onCollisionStay(const Collision& c) override { note(entry("stay", c)); }

private:
    static Entry entry(const char* kind, const Collision& c) {
        return {kind, c.collider, c.rigidBody, c.object, c.relativeVelocity, c.contacts};
    }
    void note(const Entry& e) {
        log.push_back(e);
        // The entry is stored first, so a handler that looks at the probe's log finds the current
        // callback already counted.
        if (then) then(*this, log.back());
    }
};

// An engine with helpers for building physics scenes.
struct Stage {
    Engine engine;

    Scene& scene() { return engine.activeScene(); }
    PhysicsWorld& physics() { return PhysicsWorld::of(engine); }
    // Zero frames is allowed and does nothing, which the ignore test uses for its case before
    // touching.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(Step);
    }
    // The position is in world space even with a parent, because it is set through setPosition
    // after the object is attached. A child given (0, 2, 0) under a parent at (0, 2, 0) therefore
    // sits exactly on the parent.
    SceneObject& object(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(SceneObject& o, const Vector3& size, bool trigger = false) {
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.setTrigger(trigger);
        // The size is a plain field, so the collider has to be told that it changed. The call
        // comes after the fields are set, so that the shape is built from the new values.
        c.shapeChanged();
        return c;
    }
    SphereCollider& sphere(SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.setTrigger(trigger);
        c.shapeChanged();
        return c;
    }
    // May be added before or after the colliders; the tests do both, and also put the colliders on
    // child objects.
    RigidBody& body(SceneObject& o, float mass = 1.0f, bool gravity = true) {
        auto& b = o.addComponent<RigidBody>();
        b.setMass(mass);
        b.setUseGravity(gravity);
        return b;
    }
    ContactProbe& probe(SceneObject& o) { return o.addComponent<ContactProbe>(); }
    // A static slab whose top face is at y = 0.
    BoxCollider& ground() { return box(object("Ground", {0.0f, -0.5f, 0.0f}), {40.0f, 1.0f, 40.0f}); }
};

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- bodies and forces ----

TEST(PhysicsBody, FallsUnderGravityOnlyWhenItUsesGravity) {
    for (bool gravity : {true, false}) {
        SCOPED_TRACE(gravity ? "gravity" : "no gravity");
        Stage s;
        SceneObject& o = s.object("Ball", {0.0f, 10.0f, 0.0f});
        s.sphere(o, 0.5f);
        RigidBody& b = s.body(o, 2.0f, gravity);
        s.run(50);
        // Fifty steps of 0.02 s give a speed of 9.81 m/s whatever the mass. The distance is 9.81 *
        // 0.0004 * 1275 = 5.003 m, a little more than the 4.905 m of the continuous formula,
        // because each step updates the velocity before it moves the body.
        const float fall = gravity ? 9.81f : 0.0f;
        EXPECT_NEAR(b.velocity().y, -fall, 1e-3f);
        // Semi-implicit Euler drops g dt^2 n(n+1)/2 in n steps.
        EXPECT_NEAR(o.transform().position().y, 10.0f - fall * Step * Step * 50.0f * 51.0f / 2.0f, 1e-3f);
        expectNear(b.position(), o.transform().position(), 1e-5f);
    }
}

TEST(PhysicsBody, ForceModesScaleWithMassAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected; // velocity after one step under a push of 4
    };
    // Force and Acceleration act over one step of 0.02 s; Impulse and VelocityChange act at once.
    // Force and Impulse are divided by the mass. For a push of 4 on mass 2 this gives 0.04, 0.08,
    // 2 and 4 for Force, Acceleration, Impulse and VelocityChange.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 4.0f / 2.0f * Step},
        {ForceMode::Force, 0.5f, 4.0f / 0.5f * Step},
        {ForceMode::Acceleration, 2.0f, 4.0f * Step},
        {ForceMode::Acceleration, 8.0f, 4.0f * Step},
        {ForceMode::Impulse, 2.0f, 2.0f},
        {ForceMode::Impulse, 0.5f, 8.0f},
        {ForceMode::VelocityChange, 2.0f, 4.0f},
        {ForceMode::VelocityChange, 10.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " mass " + std::to_string(c.mass));
        Stage s;
        SceneObject& o = s.object("Box", {});
        s.box(o, {1.0f, 1.0f, 1.0f});
        RigidBody& b = s.body(o, c.mass, false);
        b.addForce({0.0f, 0.0f, 4.0f}, c.mode);
        s.run(1);
        expectNear(b.velocity(), {0.0f, 0.0f, c.expected}, 1e-4f);
        // A force lasts one step only.
        s.run(1);
        // If the push were still applied in the second step, the Force and Acceleration rows would
        // show twice the speed.
        EXPECT_NEAR(b.velocity().z, c.expected, 1e-4f);
    }
}

TEST(PhysicsBody, ExplosionFallsOffWithDistanceAndStopsAtItsRadius) {
    struct Case {
        float distance;
        float radius;
        float expectedSpeed;
    };
    // The speed is 10 * (1 - distance / radius), and zero beyond the radius: at 2 m of 10 m it is
    // 8. A radius of 0 means no fall-off, so 50 m still gives 10. The distance runs to the body's
    // centre; measured to the near face of the crate, the first row would be 8.5.
    const Case cases[] = {{2.0f, 10.0f, 8.0f},
                          {5.0f, 10.0f, 5.0f},
                          {9.0f, 10.0f, 1.0f},
                          {12.0f, 10.0f, 0.0f},
                          {50.0f, 0.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + " radius " + std::to_string(c.radius));
        Stage s;
        SceneObject& o = s.object("Crate", {c.distance, 0.0f, 0.0f});
        s.box(o, {1.0f, 1.0f, 1.0f});
        RigidBody& b = s.body(o, 1.0f, false);
        s.run(1);
        b.addExplosionForce(10.0f, {0.0f, 0.0f, 0.0f}, c.radius, 0.0f, ForceMode::Impulse);
        // Checked without another step, because an impulse changes the velocity immediately. With
        // a mass of 1 the impulse equals the speed.
        expectNear(b.velocity(), {c.expectedSpeed, 0.0f, 0.0f}, 1e-4f);
    }
}

TEST(PhysicsBody, ExplosionUpwardsModifierLiftsTheBody) {
    Stage s;
    SceneObject& o = s.object("Crate", {3.0f, 0.0f, 0.0f});
    RigidBody& b = s.body(o, 1.0f, false);
    b.addExplosionForce(10.0f, {0.0f, 0.0f, 0.0f}, 0.0f, 3.0f, ForceMode::VelocityChange);
    // The modifier of 3 lowers the explosion's origin by 3 m, so the push runs from (0, -3, 0) to
    // (3, 0, 0), at 45 degrees. A speed of 10 splits into 7.071 sideways and 7.071 up; radius 0
    // leaves it unweakened.
    const float side = 10.0f / std::sqrt(2.0f);
    expectNear(b.velocity(), {side, side, 0.0f}, 1e-4f);
}

TEST(PhysicsBody, DragSlowsByOnePlusDragTimesStepEachStep) {
    Stage s;
    SceneObject& o = s.object("Glider", {});
    RigidBody& b = s.body(o, 3.0f, false);
    b.setDrag(1.5f);
    b.setVelocity({10.0f, 0.0f, 0.0f});
    s.run(50);
    // Every step divides the velocity by 1 + 1.5 * 0.02 = 1.03. After 50 steps that is 10 / 4.384
    // = 2.281; the mass of 3 plays no part.
    EXPECT_NEAR(b.velocity().x, 10.0f / std::pow(1.0f + 1.5f * Step, 50.0f), 1e-3f);
}

TEST(PhysicsBody, AngularVelocityIsInDegreesAndTurnsTheWayTheEngineDoes) {
    Stage s;
    SceneObject& o = s.object("Spinner", {});
    s.box(o, {1.0f, 1.0f, 1.0f});
    RigidBody& b = s.body(o, 1.0f, false);
    // Without this the spin would slow down and one second would turn the body by less than 90
    // degrees.
    b.setAngularDrag(0.0f);
    b.setAngularVelocity({0.0f, 90.0f, 0.0f});
    // Read back before any step, so this checks only that the setter and the getter use the same
    // unit.
    expectNear(b.angularVelocity(), {0.0f, 90.0f, 0.0f}, 1e-3f);
    s.run(50);
    // A second at 90 degrees a second about y: yaw +90, forward turns to right.
    EXPECT_LT(Quaternion::angle(o.transform().rotation(), Quaternion::euler(0.0f, 90.0f, 0.0f)), 0.5f);
    expectNear(o.transform().forward(), Vector3::right(), 1e-2f);
}

TEST(PhysicsBody, FrozenRotationIgnoresTorque) {
    Stage s;
    SceneObject& o = s.object("Block", {});
    s.box(o, {1.0f, 1.0f, 1.0f});
    RigidBody& b = s.body(o, 1.0f, false);
    b.setFreezeRotation(true);
    // The two torques differ in axis and mode, so freezing has to hold for a direct change of
    // velocity as well as for an impulse.
    b.addTorque({0.0f, 50.0f, 0.0f}, ForceMode::VelocityChange);
    b.addTorque({5.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    s.run(10);
    expectNear(b.angularVelocity(), {}, 1e-5f);
    EXPECT_TRUE(Quaternion::approximatelyEqual(o.transform().rotation(), Quaternion::identity()));
}

TEST(PhysicsBody, RotationMapsToBulletTheSameWayForBodiesAndScenery) {
    for (bool asBody : {true, false}) {
        SCOPED_TRACE(asBody ? "body" : "scenery");
        Stage s;
        // Turned right by a yaw of +90: the beam ahead of the rig ends up on +x, its length along x.
        SceneObject& rig = s.object("Rig", {});
        rig.transform().setRotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
        // With a body on the rig the beam's collider is part of that body's shape; without one it
        // is scenery of its own. The two paths convert rotation and child offset separately, and
        // the same rays must give the same answers.
        if (asBody) s.body(rig, 1.0f, false);
        SceneObject& beam = s.object("Beam", {}, &rig);
        beam.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
        s.box(beam, {1.0f, 1.0f, 4.0f}); // long along its own z
        s.run(1);
        RaycastHit hit;
        // The beam's centre is 3 m ahead of the rig, which the yaw turns to (3, 0, 0), with its
        // length of 4 m running from x = 1 to x = 5. The ray from x = 10 therefore meets it at 5.
        // Turned the wrong way, it would lie on the negative side and be hit at -1.
        ASSERT_TRUE(s.physics().raycast({10.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 20.0f, hit));
        EXPECT_NEAR(hit.point.x, 5.0f, 1e-3f);
        // Seen from the side the beam is 1 m thick, so its face is at z = 0.5. An unrotated box
        // would reach to z = 2.
        ASSERT_TRUE(s.physics().raycast({3.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, 20.0f, hit));
        EXPECT_NEAR(hit.point.z, 0.5f, 1e-3f);
        EXPECT_EQ(hit.collider, beam.getComponent<BoxCollider>());
    }
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndPushesOthers) {
    Stage s;
    SceneObject& pusher = s.object("Pusher", {0.0f, 0.0f, 0.0f});
    s.box(pusher, {1.0f, 1.0f, 1.0f});
    // Gravity is left on, so the check that y stays 0 shows that being kinematic overrides it.
    RigidBody& k = s.body(pusher, 1.0f, true);
    k.setKinematic(true);
    SceneObject& crate = s.object("Crate", {1.2f, 0.0f, 0.0f});
    s.box(crate, {1.0f, 1.0f, 1.0f});
    RigidBody& c = s.body(crate, 1.0f, false);
    // Moving the transform by 0.05 m before each step of 0.02 s amounts to 2.5 m/s. The gap of 0.2
    // m between the boxes closes after four frames, and the crate is pushed from then on.
    for (int i = 0; i < 20; ++i) {
        pusher.transform().translate({0.05f, 0.0f, 0.0f});
        s.run(1);
    }
    EXPECT_NEAR(pusher.transform().position().y, 0.0f, 1e-6f); // no gravity on a kinematic body
    expectNear(k.position(), {1.0f, 0.0f, 0.0f}, 1e-5f);
    EXPECT_GT(c.velocity().x, 0.5f);
    // After 20 moves the pusher's centre is at 1 and its front face at 1.5, so a crate of half
    // width 0.5 must be at 2 or beyond; one move of 0.05 m is allowed as slack.
    EXPECT_GT(crate.transform().position().x, 2.0f - 0.05f);
}

TEST(PhysicsBody, MovingTheTransformTeleportsTheBody) {
    for (bool parented : {false, true}) {
        SCOPED_TRACE(parented ? "under a turned parent" : "root");
        Stage s;
        SceneObject& rig = s.object("Rig", {10.0f, 0.0f, 0.0f});
        rig.transform().setRotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
        // Both cases start at the same world position, so the same expectations hold with and
        // without the turned parent.
        SceneObject& o = s.object("Ball", {12.0f, 5.0f, 0.0f}, parented ? &rig : nullptr);
        s.sphere(o, 0.5f);
        RigidBody& b = s.body(o);
        s.run(10);
        // Written back as a world pose: it falls straight down whatever its parent.
        EXPECT_NEAR(o.transform().position().x, 12.0f, 1e-4f);
        EXPECT_NEAR(o.transform().position().z, 0.0f, 1e-4f);
        // Ten steps drop the ball by 9.81 * 0.0004 * 55 = 0.216 m, clearly past the margin of 0.1.
        EXPECT_LT(o.transform().position().y, 5.0f - 0.1f);

        const Vector3 fallVelocity = b.velocity();
        o.transform().setPosition({-3.0f, 20.0f, 4.0f});
        s.run(1);
        // Moving the transform keeps the velocity. The step first adds gravity to it and then
        // moves the body from the new place: a speed of -1.962 becomes -2.158, which puts the ball
        // at about 19.957.
        expectNear(b.position(), {-3.0f, 20.0f + (fallVelocity.y - 9.81f * Step) * Step, 4.0f}, 1e-3f);
        RaycastHit hit;
        ASSERT_TRUE(s.physics().raycast({-3.0f, 30.0f, 4.0f}, {0.0f, -1.0f, 0.0f}, 50.0f, hit));
        EXPECT_EQ(hit.object, &o);

        b.setPosition({7.0f, 1.0f, 7.0f});
        // Setting the body's position shows at once in the transform, and in the ray below, with
        // no step in between.
        expectNear(o.transform().position(), {7.0f, 1.0f, 7.0f}, 1e-4f);
        ASSERT_TRUE(s.physics().raycast({7.0f, 30.0f, 7.0f}, {0.0f, -1.0f, 0.0f}, 50.0f, hit));
        EXPECT_EQ(hit.rigidBody, &b);
    }
}

TEST(PhysicsBody, QueriesSeeMovedBodiesAndBodiesLeavingAfterAMoveAreForgotten) {
    Stage s;
    SceneObject& a = s.object("A", {0.0f, 5.0f, 0.0f});
    s.sphere(a, 0.5f);
    RigidBody& bodyA = s.body(a, 1.0f, false);
    SceneObject& b = s.object("B", {10.0f, 5.0f, 0.0f});
    s.sphere(b, 0.5f);
    RigidBody& bodyB = s.body(b, 1.0f, false);
    s.run(2);
    // Moved twice before any query: the query sees the last place, not the first nor the old one.
    bodyA.setPosition({20.0f, 5.0f, 0.0f});
    bodyA.setPosition({30.0f, 5.0f, 0.0f});
    // The rays at x = 0 and x = 20 probe the old and the intermediate place. Both must be empty
    // although no step has run since the moves.
    EXPECT_FALSE(s.physics().raycastAny({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f));
    EXPECT_FALSE(s.physics().raycastAny({20.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f));
    EXPECT_TRUE(s.physics().raycastAny({30.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f));
    // Moved, then taken out of the world before the step and before any query.
    bodyB.setPosition({40.0f, 5.0f, 0.0f});
    // The body leaves while its move is still pending. Whatever was noted for that move has to be
    // dropped with it, or a later step or query would use a body that is no longer in the world.
    b.setActive(false);
    s.run(2);
    EXPECT_FALSE(s.physics().raycastAny({40.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f));
    b.setActive(true);
    bodyB.setPosition({50.0f, 5.0f, 0.0f});
    // The same sequence with destruction in place of deactivation. The last check shows that the
    // other body, moved earlier, is still found where it was put.
    s.engine.destroy(b);
    s.run(2);
    EXPECT_FALSE(s.physics().raycastAny({50.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f));
    EXPECT_TRUE(s.physics().raycastAny({30.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f));
}

TEST(PhysicsBody, RemovingTheBodyLeavesItsCollidersAsScenery) {
    Stage s;
    SceneObject& crate = s.object("Crate", {0.0f, 5.0f, 0.0f});
    BoxCollider& box = s.box(crate, {1.0f, 1.0f, 1.0f});
    RigidBody& body = s.body(crate);
    s.run(5);
    s.engine.destroy(body);
    // Destruction takes effect at the end of a frame, so one frame passes before the resting
    // height is noted.
    s.run(1);
    const float y = crate.transform().position().y;
    s.run(10);
    // An exact comparison is right here: nothing simulates the crate any more, so its height must
    // not change by even a rounding error.
    EXPECT_EQ(crate.transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_EQ(box.attachedRigidBody(), nullptr);
}

TEST(PhysicsBody, BadDataIsReportedOnceWithTheObjectPath) {
    struct Case {
        const char* name;
        std::function<void(Stage&, SceneObject&)> build;
        std::string fragment;
    };
    // Each row builds one object with unusable data and gives a piece of the message it must
    // cause. The scaled sphere has a radius of only 1 m, so the size limit has to apply after
    // scaling, where it is 1000000 m. The last terrain would need 10^10 samples.
    const Case cases[] = {
        {"massless body", [](Stage& s, SceneObject& o) { s.body(o).setMass(0.0f); }, "mass must be positive"},
        {"one-sample terrain",
         [](Stage&, SceneObject& o) {
             auto& f = o.addComponent<HeightfieldCollider>();
             f.samplesX = 1;
             f.shapeChanged();
         },
         "2 x 2 samples"},
        {"capsule along axis 5",
         [](Stage&, SceneObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.direction = 5;
             c.shapeChanged();
         },
         "direction"},
        // Sizes no stage has would make the shape overlap everything and stall each step.
        {"box a billion metres wide",
         [](Stage& s, SceneObject& o) {
             s.box(o, {1e9f, 1.0f, 1.0f});
         },
         "is not within 100000 m"},
        {"sphere scaled beyond any stage",
         [](Stage& s, SceneObject& o) {
             o.transform().setLocalScale({1e6f, 1e6f, 1e6f});
             s.sphere(o, 1.0f);
         },
         "is not within 100000 m"},
        {"terrain with an infinite height",
         [](Stage&, SceneObject& o) {
             auto& f = o.addComponent<HeightfieldCollider>();
             f.samplesZ = 2;
             f.heights = {std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f};
             f.shapeChanged();
         },
         "is not within 100000 m"},
        {"terrain of 100000 samples a side",
         [](Stage&, SceneObject& o) {
             auto& f = o.addComponent<HeightfieldCollider>();
             f.samplesX = 100000;
             f.samplesZ = 100000;
             f.shapeChanged();
         },
         "at most 4097 samples a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the stage, so messages logged while the object is being built are
        // captured too.
        LogCapture log;
        Stage s;
        SceneObject& parent = s.object("Hangar", {});
        SceneObject& o = s.object("Thing", {}, &parent);
        c.build(s, o);
        s.run(2);
        // Provokes the same complaint again, by rebuilding the shapes and by setting another bad
        // mass. The count below must still be 1, so a report is made once per problem and not at
        // every rebuild or step.
        for (Collider* collider : o.getComponents<Collider>()) collider->shapeChanged();
        if (RigidBody* b = o.getComponent<RigidBody>()) b->setMass(-1.0f);
        s.run(2);
        const auto matching =
            std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
                // The object's full path must be in the same line as the message, so that the log
                // tells which object to correct.
                return line.find(c.fragment) != std::string::npos &&
                       line.find("/Hangar/Thing") != std::string::npos;
            });
        EXPECT_EQ(matching, 1);
    }
}

// ---- contacts and triggers ----

TEST(PhysicsContacts, CollisionEntersOnceThenStaysOnBothSidesAndOnTheBodyObject) {
    Stage s;
    BoxCollider& ground = s.ground();
    ContactProbe& groundProbe = s.probe(ground.object());
    // The body sits on the parent and the only collider on the child, so there are two objects to
    // notify: the one with the collider and the one with the body.
    SceneObject& plane = s.object("Plane", {0.0f, 2.0f, 0.0f});
    RigidBody& body = s.body(plane);
    ContactProbe& planeProbe = s.probe(plane);
    SceneObject& hull = s.object("Hull", {0.0f, 2.0f, 0.0f}, &plane);
    BoxCollider& hullCollider = s.box(hull, {1.0f, 1.0f, 1.0f});
    ContactProbe& hullProbe = s.probe(hull);
    // The hull's underside starts 1.5 m up and lands after about 0.55 s, or 28 steps, at some 5.4
    // m/s. The remaining 70 or so steps give the stay callbacks.
    s.run(100);

    // The same expectations serve both probes: the parent hears the contact exactly as the child
    // does, with the ground named as the other side.
    for (ContactProbe* p : {&hullProbe, &planeProbe}) {
        EXPECT_EQ(p->count("enter"), 1);
        EXPECT_GT(p->count("stay"), 20);
        ASSERT_FALSE(p->log.empty());
        const ContactProbe::Entry& e = p->log.front();
        EXPECT_EQ(e.kind, "enter");
        EXPECT_EQ(e.other, &ground);
        EXPECT_EQ(e.otherObject, &ground.object());
        EXPECT_EQ(e.otherBody, nullptr);
        EXPECT_LT(e.relativeVelocity.y, -3.0f); // falling onto the ground
        ASSERT_FALSE(e.contacts.empty());
        EXPECT_GT(e.contacts.front().normal.y, 0.9f); // from the ground towards the hull
    }
    EXPECT_EQ(groundProbe.count("enter"), 1);
    const ContactProbe::Entry* e = groundProbe.first("enter");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->other, &hullCollider);
    // Seen from the ground, the other body is the parent's, while the other object is the child
    // that carries the collider.
    EXPECT_EQ(e->otherBody, &body);
    EXPECT_EQ(e->otherObject, &hull);
    // Each side gets the contact from its own point of view: relative velocity and normal have the
    // opposite sign of those on the hull.
    EXPECT_GT(e->relativeVelocity.y, 3.0f);
    ASSERT_FALSE(e->contacts.empty());
    EXPECT_LT(e->contacts.front().normal.y, -0.9f);
    EXPECT_NEAR(e->contacts.front().point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hull.transform().position().y, 0.5f, 0.05f); // resting on it
}

TEST(PhysicsContacts, TriggerEntersOnceOnBothSides) {
    struct Case {
        const char* name;
        bool triggerOnBody; // else the trigger is scenery and the body is solid
    };
    for (const Case& c :
         {Case{"trigger scenery, solid body", false}, Case{"trigger on a body, solid scenery", true}}) {
        SCOPED_TRACE(c.name);
        Stage s;
        SceneObject& gate = s.object("Gate", {});
        Collider& gateCollider = s.box(gate, {2.0f, 2.0f, 2.0f}, !c.triggerOnBody);
        ContactProbe& gateProbe = s.probe(gate);
        SceneObject& shot = s.object("Shot", {-3.0f, 0.0f, 0.0f});
        Collider& shotCollider = s.sphere(shot, 0.25f, c.triggerOnBody);
        RigidBody& body = s.body(shot, 1.0f, false);
        ContactProbe& shotProbe = s.probe(shot);
        body.setVelocity({5.0f, 0.0f, 0.0f});
        // At 5 m/s for 1.2 s the shot travels 6 m, from x = -3 to x = 3. It overlaps the gate
        // between -1.25 and 1.25, so it enters once and has left again by the end.
        s.run(60); // through the gate and out

        EXPECT_EQ(gateProbe.count("trigger"), 1);
        EXPECT_EQ(shotProbe.count("trigger"), 1);
        ASSERT_NE(gateProbe.first("trigger"), nullptr);
        ASSERT_NE(shotProbe.first("trigger"), nullptr);
        EXPECT_EQ(gateProbe.first("trigger")->other, &shotCollider);
        EXPECT_EQ(gateProbe.first("trigger")->otherBody, &body);
        EXPECT_EQ(shotProbe.first("trigger")->other, &gateCollider);
        // A trigger pair must not also be reported as a collision, on either side.
        EXPECT_EQ(gateProbe.count("enter") + shotProbe.count("enter"), 0);
        expectNear(body.velocity(), {5.0f, 0.0f, 0.0f}, 1e-4f); // a trigger never pushes
    }
}

TEST(PhysicsContacts, TriggerOnABodyIgnoresThatBodysOwnColliders) {
    Stage s;
    SceneObject& plane = s.object("Plane", {});
    s.box(plane, {1.0f, 1.0f, 1.0f});
    s.body(plane, 1.0f, false);
    SceneObject& sensor = s.object("Sensor", {}, &plane);
    // With a radius of 2 m the sensor encloses the box of the same body, so they overlap in every
    // step and still no callback may come.
    s.sphere(sensor, 2.0f, true);
    ContactProbe& planeProbe = s.probe(plane);
    ContactProbe& sensorProbe = s.probe(sensor);
    s.run(5);
    EXPECT_TRUE(planeProbe.log.empty());
    EXPECT_TRUE(sensorProbe.log.empty());
}

TEST(PhysicsContacts, DeactivatedObjectLeavesTheWorldAndRejoins) {
    Stage s;
    BoxCollider& ground = s.ground();
    SceneObject& crate = s.object("Crate", {0.0f, 0.5f, 0.0f});
    s.box(crate, {1.0f, 1.0f, 1.0f});
    s.body(crate);
    ContactProbe& probe = s.probe(crate);
    s.run(10);
    ASSERT_EQ(probe.count("enter"), 1);

    crate.setActive(false);
    // Counted after the deactivation, so the comparison covers only what is heard while the crate
    // is away.
    const std::size_t seen = probe.log.size();
    RaycastHit hit;
    // No frame runs between the deactivation and this ray, so the crate must leave the queries at
    // once; the ray then passes to the ground.
    ASSERT_TRUE(s.physics().raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_TRUE(s.physics().overlapSphere({0.0f, 0.5f, 0.0f}, 0.2f).empty());
    s.run(10);
    EXPECT_EQ(probe.log.size(), seen);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f); // not simulated while away

    crate.setActive(true);
    // Coming back also takes effect without a step: the ray stops at the crate again.
    ASSERT_TRUE(s.physics().raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    EXPECT_EQ(hit.object, &crate);
    s.run(1);
    EXPECT_EQ(probe.count("enter"), 2); // a fresh contact after coming back
}

TEST(PhysicsContacts, IgnoredPairGetsNoContactsOrCallbacks) {
    struct Case {
        const char* name;
        int framesBeforeIgnoring; // 0: ignored before they ever touch
    };
    for (const Case& c : {Case{"before touching", 0}, Case{"while resting", 30}}) {
        SCOPED_TRACE(c.name);
        Stage s;
        BoxCollider& ground = s.ground();
        ContactProbe& groundProbe = s.probe(ground.object());
        SceneObject& crate = s.object("Crate", {0.0f, 0.6f, 0.0f});
        BoxCollider& crateCollider = s.box(crate, {1.0f, 1.0f, 1.0f});
        s.body(crate);
        ContactProbe& crateProbe = s.probe(crate);
        s.run(c.framesBeforeIgnoring);
        // In the second case the crate already rests on the ground, so the call has to undo an
        // existing contact as well as prevent new ones.
        s.physics().ignoreCollision(crateCollider, ground);
        // Noted after the call, so the steps below may add nothing on either side.
        const std::size_t seenGround = groundProbe.log.size(), seenCrate = crateProbe.log.size();
        s.run(60);
        EXPECT_EQ(groundProbe.log.size(), seenGround);
        EXPECT_EQ(crateProbe.log.size(), seenCrate);
        // Sixty steps of free fall make about 7.2 m, so -2 is passed by a wide margin.
        EXPECT_LT(crate.transform().position().y, -2.0f); // fell through
    }
}

TEST(PhysicsContacts, RestoredPairCollidesAgain) {
    Stage s;
    BoxCollider& ground = s.ground();
    SceneObject& crate = s.object("Crate", {0.0f, 3.0f, 0.0f});
    BoxCollider& crateCollider = s.box(crate, {1.0f, 1.0f, 1.0f});
    s.body(crate);
    ContactProbe& probe = s.probe(crate);
    s.physics().ignoreCollision(crateCollider, ground);
    s.run(5);
    // Passing false lifts the exception. Only 6 cm have been fallen by then, so the crate is still
    // well above the ground and lands normally, with a single enter.
    s.physics().ignoreCollision(crateCollider, ground, false);
    s.run(60);
    EXPECT_EQ(probe.count("enter"), 1);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsContacts, IgnoredTreeCoversItsWholeTreeUntilReplaced) {
    // A crate dropped onto a slab, the slab's collider a child of an "Aircraft" root. The crate ignores the
    // tree of one root: through it when that is the slab's, resting on it otherwise.
    struct Case {
        const char* name;
        bool ignoreSlabsTree;
        bool replaceWithOther; // the slab's tree is ignored first, then another tree in its place
        bool fallsThrough;
    };
    // The rows give falling through, resting because a different tree was named, and resting
    // because a second call replaced the first. The last shows that a collider ignores one tree at
    // a time: naming another one ends the earlier exception.
    for (const Case& c :
         {Case{"the slab's tree", true, false, true}, Case{"another tree", false, false, false},
          Case{"replaced by another tree", true, true, false}}) {
        SCOPED_TRACE(c.name);
        Stage s;
        SceneObject& aircraft = s.object("Aircraft", {0.0f, 0.0f, 0.0f});
        SceneObject& wing = s.object("Wing", {0.0f, -0.5f, 0.0f}, &aircraft);
        SceneObject& other = s.object("Other", {50.0f, 0.0f, 0.0f});
        s.box(other, {1.0f, 1.0f, 1.0f});
        SceneObject& crate = s.object("Crate", {0.0f, 1.0f, 0.0f});
        BoxCollider& crateCollider = s.box(crate, {1.0f, 1.0f, 1.0f});
        s.body(crate);
        ContactProbe& probe = s.probe(crate);
        // The tree is named by its root. At this point the wing has no collider yet, so the
        // exception cannot be a fixed list of the colliders present now.
        s.physics().ignoreTree(crateCollider, c.ignoreSlabsTree ? &aircraft : &other);
        s.run(1);
        // The slab's top is at y = 0 and the crate's underside at 0.5, so nothing has touched
        // before the slab appears.
        s.box(wing, {40.0f, 1.0f, 40.0f}); // added after the tree was named: covered all the same
        if (c.replaceWithOther) s.physics().ignoreTree(crateCollider, &other);
        s.run(60);
        if (c.fallsThrough) {
            EXPECT_EQ(probe.count("enter"), 0);
            EXPECT_LT(crate.transform().position().y, -2.0f);
        } else {
            EXPECT_EQ(probe.count("enter"), 1);
            EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
        }
    }
}

TEST(PhysicsContacts, IgnoredTreeDropsTheContactsItHad) {
    Stage s;
    SceneObject& aircraft = s.object("Aircraft", {0.0f, -0.5f, 0.0f});
    s.box(aircraft, {40.0f, 1.0f, 40.0f});
    SceneObject& crate = s.object("Crate", {0.0f, 0.6f, 0.0f});
    BoxCollider& crateCollider = s.box(crate, {1.0f, 1.0f, 1.0f});
    s.body(crate);
    ContactProbe& probe = s.probe(crate);
    s.run(30); // resting on it
    ASSERT_EQ(probe.count("enter"), 1);
    s.physics().ignoreTree(crateCollider, &aircraft);
    s.run(30);
    EXPECT_LT(crate.transform().position().y, 0.0f) << "sinks into what it now ignores";
    // Taken after the crate has begun to sink; five more steps must not add a stay, which shows
    // that the old contact is gone.
    const int stays = probe.count("stay");
    s.run(5);
    EXPECT_EQ(probe.count("stay"), stays);
}

TEST(PhysicsContacts, HandlersMayDeactivateOrDestroyWhatTheyTouch) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Stage s;
        BoxCollider& ground = s.ground();
        ContactProbe& groundProbe = s.probe(ground.object());
        bool swept = false;
        int heardAfterSweep = 0;
        // These references turn empty when their object is destroyed, so they can be tested
        // afterwards where plain pointers could not.
        std::vector<Ref<SceneObject>> crates;
        for (int i = 0; i < 3; ++i) {
            // The crates stand 2 m apart with their undersides at y = 0, so all three touch the
            // ground from the first step. The sphere inside each is 0.2 m clear of it and adds no
            // ground contact.
            SceneObject& crate = s.object("Crate" + std::to_string(i), {2.0f * i, 0.5f, 0.0f});
            s.box(crate, {1.0f, 1.0f, 1.0f});
            s.body(crate);
            SceneObject& part = s.object("Part", {2.0f * i, 0.5f, 0.0f}, &crate);
            s.sphere(part, 0.3f);
            for (SceneObject* o : {&crate, &part})
                s.probe(*o).then = [&](ContactProbe&, const ContactProbe::Entry&) {
                    // Adds 0 before the sweep and 1 after it, so calls that came before the crates
                    // were taken away do not count.
                    heardAfterSweep += swept;
                };
            crates.emplace_back(&crate);
        }
        // The ground's first contact takes every crate away at once.
        groundProbe.then = [&](ContactProbe& self, const ContactProbe::Entry&) {
            swept = true;
            for (Ref<SceneObject>& ref : crates) {
                // The handler runs for every contact the ground hears, so on later calls the
                // crates are already inactive and are passed over.
                if (!ref || !ref->activeInHierarchy()) continue;
                if (destroy) self.engine().destroy(*ref);
                // Destruction waits until the end of the frame; deactivating takes the crate out
                // of the world immediately, while the step's callbacks are still being delivered.
                ref->setActive(false);
            }
        };
        s.run(3);
        // The ground still hears of every crate that touched it in that step; no crate hears after it left.
        EXPECT_EQ(groundProbe.count("enter"), 3);
        // Two more frames have run after the sweep, so a stay would mean that a contact with a
        // departed crate had been kept.
        EXPECT_EQ(groundProbe.count("stay"), 0);
        EXPECT_EQ(heardAfterSweep, 0);
        for (Ref<SceneObject>& ref : crates) EXPECT_EQ(static_cast<bool>(ref), !destroy);
        RaycastHit hit;
        ASSERT_TRUE(s.physics().raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
        EXPECT_EQ(hit.collider, &ground);
        if (!destroy) {
            for (Ref<SceneObject>& ref : crates) ref->setActive(true);
            s.run(1);
            // Three enters from before and three fresh ones. The handler is still set and sweeps
            // the crates away again, yet the ground hears of each of them first.
            EXPECT_EQ(groundProbe.count("enter"), 6); // back, and touching afresh
        }
    }
}

TEST(PhysicsContacts, SideThatHearsFirstMayDestroyTheOtherBeforeItHears) {
    Stage s;
    BoxCollider& ground = s.ground();
    SceneObject& crate = s.object("Crate", {0.0f, 0.5f, 0.0f});
    s.box(crate, {1.0f, 1.0f, 1.0f});
    s.body(crate);
    int crateHeard = 0, groundHeard = 0;
    // Whichever side is told first takes the other away at once (and destroys it at the end of the frame).
    auto removeOther = [](int& heard) {
        return [&heard](ContactProbe& self, const ContactProbe::Entry& e) {
            ++heard;
            self.engine().destroy(*e.otherObject);
            e.otherObject->setActive(false);
        };
    };
    s.probe(crate).then = removeOther(crateHeard);
    s.probe(ground.object()).then = removeOther(groundHeard);
    Ref<SceneObject> crateRef(&crate), groundRef(&ground.object());
    s.run(3);
    // Exactly one side may hear of the contact: the other is inactive before its turn comes.
    EXPECT_EQ(crateHeard + groundHeard, 1);
    EXPECT_NE(static_cast<bool>(crateRef), static_cast<bool>(groundRef)); // only the one told first is left
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    // The ray finds whichever object survived, the crate or the ground, and nothing of the one
    // that was destroyed.
    EXPECT_EQ(hit.object, crateRef ? crateRef.get() : groundRef.get());
    // Further frames with only the survivor, to run the world on after one side of a contact was
    // destroyed.
    s.run(10);
}

// ---- queries ----

TEST(PhysicsQueries, RaycastFindsTheNearestAndRaycastAllSortsEverything) {
    Stage s;
    Collider* near = &s.box(s.object("Near", {5.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f});
    Collider* gate = &s.box(s.object("Gate", {10.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f}, true);
    SceneObject& farBody = s.object("Far", {15.0f, 0.0f, 0.0f});
    Collider* far = &s.box(farBody, {1.0f, 1.0f, 1.0f});
    // Gives the last box a body, so the queries have to order scenery and bodies together.
    s.body(farBody, 1.0f, false);

    struct Case {
        Vector3 origin;
        float maxDistance;
        QueryTriggers triggers;
        std::vector<Collider*> expected; // nearest first
        std::vector<float> distances;
    };
    // Each box is 1 m wide, so its near face is 0.5 m before its centre: from x = 0 the distances
    // are 4.5, 9.5 and 14.5, and from x = 7 they are 2.5 and 7.5. A limit of 12 cuts off the last
    // box, and a limit of 2 leaves nothing.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 100.0f, QueryTriggers::Ignore, {near, far}, {4.5f, 14.5f}},
        {{0.0f, 0.0f, 0.0f}, 100.0f, QueryTriggers::Collide, {near, gate, far}, {4.5f, 9.5f, 14.5f}},
        {{0.0f, 0.0f, 0.0f}, 12.0f, QueryTriggers::Collide, {near, gate}, {4.5f, 9.5f}},
        {{7.0f, 0.0f, 0.0f}, 100.0f, QueryTriggers::Ignore, {far}, {7.5f}},
        {{7.0f, 0.0f, 0.0f}, 100.0f, QueryTriggers::Collide, {gate, far}, {2.5f, 7.5f}},
        {{7.0f, 0.0f, 0.0f}, 2.0f, QueryTriggers::Collide, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from x " + std::to_string(c.origin.x) + " max " + std::to_string(c.maxDistance) +
                     (c.triggers == QueryTriggers::Collide ? " with triggers" : ""));
        const Vector3 dir{2.0f, 0.0f, 0.0f}; // need not be unit length
        // The distances expected are metres along the ray, although the direction has length 2;
        // unnormalised they would come out halved.
        std::vector<RaycastHit> all = s.physics().raycastAll(c.origin, dir, c.maxDistance, c.triggers);
        ASSERT_EQ(all.size(), c.expected.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].collider, c.expected[i]);
            EXPECT_NEAR(all[i].distance, c.distances[i], 1e-3f);
            expectNear(all[i].point, c.origin + Vector3::right() * c.distances[i], 1e-3f);
            expectNear(all[i].normal, Vector3::left(), 1e-3f);
        }
        // The yes-or-no query and the nearest-hit query must agree with the full list, also when
        // it is empty.
        EXPECT_EQ(s.physics().raycastAny(c.origin, dir, c.maxDistance, c.triggers), !c.expected.empty());
        RaycastHit hit;
        const bool found = s.physics().raycast(c.origin, dir, c.maxDistance, hit, c.triggers);
        ASSERT_EQ(found, !c.expected.empty());
        if (found) {
            EXPECT_EQ(hit.collider, c.expected.front());
            EXPECT_NEAR(hit.distance, c.distances.front(), 1e-3f);
        }
    }
}

TEST(PhysicsQueries, RaysFromOnePointEachAnswerAsARaycastWould) {
    Stage s;
    s.box(s.object("Wall", {10.0f, 0.0f, 0.0f}), {1.0f, 4.0f, 4.0f});
    s.box(s.object("Gate", {0.0f, 0.0f, 10.0f}), {2.0f, 2.0f, 1.0f}, true);
    SceneObject& mover = s.object("Mover", {0.0f, 10.0f, 0.0f});
    s.sphere(mover, 1.0f);
    s.body(mover, 1.0f, false);
    s.run(1);
    // Covers a hit, a diagonal that passes the objects, the trigger, a direction of length 2, a
    // direction of zero length and one with nothing in its way.
    const Vector3 directions[] = {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                                  {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
    for (QueryTriggers triggers : {QueryTriggers::Ignore, QueryTriggers::Collide})
        for (float maxDistance : {5.0f, 20.0f}) {
            SCOPED_TRACE("max " + std::to_string(maxDistance) +
                         (triggers == QueryTriggers::Collide ? " with triggers" : ""));
            // Starts without values, so the call has to write an entry for each ray, including the
            // one with no direction. Nothing is nearer than 9 m, so a limit of 5 gives no hits and
            // 20 reaches the wall, the mover and, with triggers, the gate.
            bool hits[6];
            s.physics().raycastsAny({}, directions, maxDistance, hits, triggers);
            for (std::size_t i = 0; i < 6; ++i) {
                RaycastHit hit;
                EXPECT_EQ(hits[i], s.physics().raycast({}, directions[i], maxDistance, hit, triggers))
                    << "ray " << i;
            }
        }
    bool wall[1];
    const Vector3 east[] = {{1.0f, 0.0f, 0.0f}};
    s.physics().raycastsAny({}, east, 20.0f, wall);
    // A fixed expectation besides the comparison above, which would also pass if both queries
    // found nothing.
    EXPECT_TRUE(wall[0]);
}

TEST(PhysicsQueries, FirstAcceptedHitIsTheFirstOfRaycastAllThatTheFilterTakes) {
    Stage s;
    // Along +x: a body whose two colliders lie one behind the other, a trigger, then a wall.
    SceneObject& plane = s.object("Plane", {6.0f, 0.0f, 0.0f});
    s.body(plane, 1.0f, false);
    // The body's two colliders start at x = 4.5 and x = 6.5. Refusing the first must still let the
    // second one, on the same body, be found, so a search that keeps one hit per body would not
    // do.
    Collider* nose = &s.box(s.object("Nose", {5.0f, 0.0f, 0.0f}, &plane), {1.0f, 1.0f, 1.0f});
    Collider* tail = &s.box(s.object("Tail", {7.0f, 0.0f, 0.0f}, &plane), {1.0f, 1.0f, 1.0f});
    Collider* gate = &s.box(s.object("Gate", {10.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f}, true);
    Collider* wall = &s.box(s.object("Wall", {15.0f, 0.0f, 0.0f}), {1.0f, 4.0f, 4.0f});
    s.run(1);

    struct Case {
        const char* name;
        std::vector<Collider*> refused;
        QueryTriggers triggers;
        Vector3 origin;
    };
    // From the origin the accepted hits are the nose at 4.5, the tail at 6.5, the wall at 14.5
    // and, with triggers, the gate at 9.5. The fifth row refuses everything, so the query must
    // report no hit.
    const Case cases[] = {
        {"takes all", {}, QueryTriggers::Ignore, {}},
        {"not the nose", {nose}, QueryTriggers::Ignore, {}},
        {"not the body", {nose, tail}, QueryTriggers::Ignore, {}},
        {"not the body, triggers", {nose, tail}, QueryTriggers::Collide, {}},
        {"nothing", {nose, tail, gate, wall}, QueryTriggers::Collide, {}},
        {"from inside the tail", {}, QueryTriggers::Ignore, {7.0f, 0.0f, 0.0f}},
        {"from beyond the wall", {}, QueryTriggers::Collide, {20.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto takes = [&](const Collider& collider) {
            return std::find(c.refused.begin(), c.refused.end(), &collider) == c.refused.end();
        };
        const Vector3 dir{1.0f, 0.0f, 0.0f};
        // The expected hit is found by walking the sorted full list and applying the same filter.
        // It points into that list, which lives until the end of this case. So the rows starting
        // inside or beyond the objects need only agree with raycastAll.
        const RaycastHit* expected = nullptr;
        const std::vector<RaycastHit> all = s.physics().raycastAll(c.origin, dir, 30.0f, c.triggers);
        for (const RaycastHit& h : all)
            if (takes(*h.collider)) {
                expected = &h;
                break;
            }
        RaycastHit hit;
        const bool found = s.physics().raycastFirst(c.origin, dir, 30.0f, hit, takes, c.triggers);
        ASSERT_EQ(found, expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider, expected->collider);
        EXPECT_EQ(hit.rigidBody, expected->rigidBody);
        EXPECT_EQ(hit.object, expected->object);
        // Compared exactly, with zero tolerance for point and normal too: both queries have to
        // compute the same hit, not merely a similar one.
        EXPECT_EQ(hit.distance, expected->distance);
        expectNear(hit.point, expected->point, 0.0f);
        expectNear(hit.normal, expected->normal, 0.0f);
    }
}

TEST(PhysicsQueries, HitsOnABodyNameTheChildColliderHit) {
    Stage s;
    SceneObject& plane = s.object("Plane", {});
    RigidBody& body = s.body(plane, 1.0f, false);
    SceneObject& left = s.object("LeftWing", {-3.0f, 0.0f, 0.0f}, &plane);
    SceneObject& right = s.object("RightWing", {3.0f, 0.0f, 0.0f}, &plane);
    BoxCollider& leftBox = s.box(left, {2.0f, 0.2f, 1.0f});
    BoxCollider& rightBox = s.box(right, {2.0f, 0.2f, 1.0f});
    for (auto [x, collider, object] :
         {std::tuple{-3.0f, &leftBox, &left}, std::tuple{3.0f, &rightBox, &right}}) {
        RaycastHit hit;
        ASSERT_TRUE(s.physics().raycast({x, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
        EXPECT_EQ(hit.collider, collider);
        EXPECT_EQ(hit.object, object);
        EXPECT_EQ(hit.rigidBody, &body);
        // The boxes are 0.2 m high and centred at y = 0, so their top is at 0.1.
        EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
    }
    RaycastHit hit;
    // The wings cover x from -4 to -2 and from 2 to 4, so a ray at x = 0 passes between them until
    // the sphere is added below.
    EXPECT_FALSE(s.physics().raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));

    // Switching a collider off takes it out of the body's shape; a new one joins it.
    rightBox.setEnabled(false);
    EXPECT_FALSE(s.physics().raycast({3.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
    SphereCollider& nose = s.sphere(plane, 0.5f);
    ASSERT_TRUE(s.physics().raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
    // The body now has a third collider, and a hit must still be traced to the right one.
    EXPECT_EQ(hit.collider, &nose);
    rightBox.setEnabled(true);
    ASSERT_TRUE(s.physics().raycast({3.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &rightBox);
}

TEST(PhysicsQueries, OverlapSphereListsEachTouchingColliderOnce) {
    Stage s;
    Collider* block = &s.box(s.object("Block", {}), {1.0f, 1.0f, 1.0f});
    Collider* buoy = &s.sphere(s.object("Buoy", {3.0f, 0.0f, 0.0f}), 0.5f, true);
    Collider* distant = &s.box(s.object("Distant", {10.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f});
    SceneObject& plane = s.object("Plane", {0.0f, 0.0f, 4.0f});
    s.body(plane, 1.0f, false);
    Collider* tail = &s.box(s.object("Tail", {0.0f, 0.0f, 3.0f}, &plane), {1.0f, 1.0f, 1.0f});
    Collider* nose = &s.box(s.object("Nose", {0.0f, 0.0f, 5.0f}, &plane), {1.0f, 1.0f, 1.0f});
    // A large box for the case in which the query sphere lies wholly inside a collider and touches
    // none of its faces.
    Collider* hall = &s.box(s.object("Hall", {0.0f, 0.0f, -20.0f}), {10.0f, 10.0f, 10.0f});

    struct Case {
        Vector3 center;
        float radius;
        QueryTriggers triggers;
        std::set<Collider*> expected;
    };
    // The buoy's edge and the tail's near face are both 2.5 m from the origin, so a radius of 2.6
    // reaches them and 2.4 does not. From z = 4 both parts of the body are 0.5 m away, while the
    // block, at 3.5 m, is out of reach.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 2.6f, QueryTriggers::Collide, {block, buoy, tail}},
        {{0.0f, 0.0f, 0.0f}, 2.6f, QueryTriggers::Ignore, {block, tail}},
        {{0.0f, 0.0f, 0.0f}, 2.4f, QueryTriggers::Collide, {block}},
        {{0.0f, 0.0f, 4.0f}, 3.0f, QueryTriggers::Collide, {tail, nose}},
        {{0.0f, 0.0f, -20.0f}, 0.1f, QueryTriggers::Collide, {hall}}, // wholly inside
        {{10.0f, 0.0f, 0.0f}, 3.0f, QueryTriggers::Collide, {distant}},
        {{20.0f, 0.0f, 0.0f}, 3.0f, QueryTriggers::Collide, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("centre " + std::to_string(c.center.x) + "," + std::to_string(c.center.z) + " radius " +
                     std::to_string(c.radius));
        const std::vector<Collider*> found = s.physics().overlapSphere(c.center, c.radius, c.triggers);
        // Compared as sets, because the order of the result is left open; the size check after it
        // catches a collider listed twice.
        EXPECT_EQ(std::set<Collider*>(found.begin(), found.end()), c.expected);
        EXPECT_EQ(found.size(), c.expected.size()); // no collider twice
    }
}

// ---- terrain ----

TEST(PhysicsTerrain, RaysHitTheSurfaceAtHeightAt) {
    Stage s;
    SceneObject& land = s.object("Land", {3.0f, 1.0f, -2.0f});
    auto& field = land.addComponent<HeightfieldCollider>();
    field.samplesX = 5;
    field.samplesZ = 4;
    field.sizeX = 40.0f;             // 10 m cells across
    field.sizeZ = 30.0f;             // 10 m cells along
    // Stored row by row along z, with x running fastest: sample (i, j) is at index j * 5 + i. The
    // values are heights relative to the object, which itself stands at y = 1.
    field.heights = {0, 1, 2, 3, 4,  //
                     2, 5, 1, 0, 0,  //
                     4, 4, 8, 2, -1, //
                     0, 0, 3, 6, 9};
    field.shapeChanged();
    s.run(1);

    // Grid points: row j along z, x across; the object sits at (3, 1, -2) and the grid is centred on it.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(field.heightAt(3.0f - 20.0f + 10.0f * i, -2.0f - 15.0f + 10.0f * j),
                            1.0f + field.heights[static_cast<std::size_t>(j * 5 + i)]);

    // The grid spans x from -17 to 23 and z from -17 to 13, and these points all lie inside it.
    // The first is on a grid line halfway between samples 1 and 8, so its height is 1 + 4.5 = 5.5.
    const float probes[][2] = {{3.0f, -2.0f},  {-14.0f, -15.0f}, {-9.5f, -9.0f}, {7.5f, 4.0f},
                               {20.0f, 10.0f}, {-16.9f, 12.9f},  {11.1f, -12.3f}};
    for (const auto& p : probes) {
        SCOPED_TRACE("at " + std::to_string(p[0]) + ", " + std::to_string(p[1]));
        RaycastHit hit;
        ASSERT_TRUE(s.physics().raycast({p[0], 50.0f, p[1]}, {0.0f, -1.0f, 0.0f}, 100.0f, hit));
        EXPECT_EQ(hit.collider, &field);
        EXPECT_EQ(hit.rigidBody, nullptr);
        // A cell whose corners are not in one plane has two possible triangulations. The ray and
        // heightAt agree inside such cells only if both split them along the same diagonal.
        EXPECT_NEAR(hit.point.y, field.heightAt(p[0], p[1]), 1e-3f);
        EXPECT_GT(hit.normal.y, 0.0f);
    }
}

TEST(PhysicsTerrain, BodiesComeToRestOnIt) {
    Stage s;
    SceneObject& land = s.object("Land", {0.0f, -1.0f, 0.0f});
    auto& field = land.addComponent<HeightfieldCollider>();
    field.samplesX = 3;
    field.samplesZ = 3;
    field.sizeX = 20.0f;
    field.sizeZ = 20.0f;
    // A flat field of height 2 on an object at y = -1 puts the surface at y = 1.
    field.heights = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    field.shapeChanged();
    SceneObject& ball = s.object("Ball", {1.0f, 5.0f, 1.0f});
    s.sphere(ball, 0.5f);
    s.body(ball);
    ContactProbe& probe = s.probe(ball);
    s.run(100);
    EXPECT_EQ(probe.count("enter"), 1);
    // The ball's centre rests one radius above the surface, at 1.5. It falls 3.5 m in about 0.85
    // s, so more than half of the 100 steps are left for it to settle.
    EXPECT_NEAR(ball.transform().position().y, field.heightAt(1.0f, 1.0f) + 0.5f, 0.05f);
}

} // namespace
