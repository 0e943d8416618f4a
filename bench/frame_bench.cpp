// Cost of one frame of the headless loop with N autopilot aircraft flying with rigid bodies, beside raw
// Bullet stepping the same bodies (the engine's own Bullet world, stepped directly) in the same run.
#include "aircraft/FlightSystem.h"
#include "app/Game.h"
#include "content/TerrainGenerator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "weapons/WeaponController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

void buildSky(engine::Engine& eng, int aircraft) {
    engine::Scene& scene = eng.activeScene();
    engine::SceneObject& ground = scene.createObject("Ground");
    ground.addComponent<engine::HeightfieldCollider>();
    ground.addComponent<content::TerrainGenerator>();
    for (int i = 0; i < aircraft; ++i) {
        engine::SceneObject& o = scene.createObject("Enemy" + std::to_string(i));
        o.setTag("Enemy");
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, aircraft));
        o.transform().setPosition(
            engine::Vector3(600.0f * std::sin(a), 300.0f + 2.0f * (i % 50), 600.0f * std::cos(a)));
        auto& body = o.addComponent<engine::RigidBody>();
        body.setMass(10.0f);
        auto& shape = o.addComponent<engine::CapsuleCollider>();
        shape.direction = 2;
        shape.radius = 1.5f;
        shape.height = 10.0f;
        o.addComponent<OrdnexWeaponSystem::WeaponController>();
        auto& flight = o.addComponent<VolantisKit::FlightSystem>();
        flight.AutoPilot = true;
        flight.FollowTarget = true;
        // Each aircraft chases a point ahead of its neighbour round the ring, so they all keep turning.
        flight.PositionTarget =
            engine::Vector3(600.0f * std::sin(a + 0.5f), 320.0f, 600.0f * std::cos(a + 0.5f));
    }
}

constexpr float Frame = 1.0f / 90.0f;

struct Sky {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine eng;

    explicit Sky(int aircraft) {
        app::registerAllTypes();
        prefs.setFloat("Sensivity", 0.85f);
        prefs.setInt("axis", -1);
        eng.setPrefs(&prefs);
        buildSky(eng, aircraft);
        // Settle: starts, the first physics steps, broadphase warm-up.
        for (int i = 0; i < 90; ++i) eng.frame(Frame);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Sky sky(static_cast<int>(state.range(0)));
    for (auto _ : state) sky.eng.frame(Frame);
    state.SetLabel(std::to_string(state.range(0)) + " aircraft");
}

// Every body's motion state, so that a step can be taken back.
struct Snapshot {
    struct Body {
        btRigidBody* body;
        btTransform pose, interpolated;
        btVector3 linear, angular;
        int activation;
        float sleepy;
    };
    std::vector<Body> bodies;

    explicit Snapshot(btDiscreteDynamicsWorld& world) {
        for (int i = 0; i < world.getNumCollisionObjects(); ++i)
            if (btRigidBody* b = btRigidBody::upcast(world.getCollisionObjectArray()[i]))
                bodies.push_back({b, b->getWorldTransform(), b->getInterpolationWorldTransform(),
                                  b->getLinearVelocity(), b->getAngularVelocity(), b->getActivationState(),
                                  b->getDeactivationTime()});
    }
    void restore() const {
        for (const Body& s : bodies) {
            s.body->setWorldTransform(s.pose);
            s.body->setInterpolationWorldTransform(s.interpolated);
            s.body->setLinearVelocity(s.linear);
            s.body->setAngularVelocity(s.angular);
            s.body->setInterpolationLinearVelocity(s.linear);
            s.body->setInterpolationAngularVelocity(s.angular);
            s.body->forceActivationState(s.activation);
            s.body->setDeactivationTime(s.sleepy);
        }
    }
};

// The physics alone: before each engine frame that steps, the same world takes that step straight in
// Bullet (timed), is put back as it was, and the engine frame then runs untimed. Reported per frame, so it
// compares with BM_HeadlessFrame: the engine steps 0.02 s whenever a frame's time adds up to one.
void BM_HeadlessFrameRawBullet(benchmark::State& state) {
    Sky sky(static_cast<int>(state.range(0)));
    btDiscreteDynamicsWorld& world = engine::PhysicsWorld::of(sky.eng).impl().world;
    const float step = sky.eng.time().fixedDeltaTime();
    constexpr int FramesPerRound = 9; // 0.1 s: five steps
    for (auto _ : state) {
        std::chrono::duration<double> spent{0.0};
        float owed = 0.0f;
        for (int f = 0; f < FramesPerRound; ++f) {
            owed += Frame;
            if (owed + 1e-6f >= step) {
                owed -= step;
                const Snapshot before(world);
                const auto t0 = std::chrono::steady_clock::now();
                world.stepSimulation(step, 0);
                spent += std::chrono::steady_clock::now() - t0;
                before.restore();
            }
            sky.eng.frame(Frame);
        }
        state.SetIterationTime(spent.count() / FramesPerRound);
    }
    state.SetLabel(std::to_string(state.range(0)) + " aircraft");
}

} // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrameRawBullet)->Arg(50)->Arg(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
