// Cost of live projectiles: a frame of the engine with N pooled gun rounds in flight (each moved by its
// mover and checked by a ray every frame), beside raw Bullet stepping the very same bodies and casting the
// same rays, in the same run. The rounds fly side by side on a grid, all at the same speed, so none meets
// another or anything else: every one of them stays alive for the whole measurement (the "live" counter).
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/WeaponSystem.h"

#include "WeaponArena.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OrdnexWeaponSystem;

// One physics step per frame, so that an engine frame and a raw Bullet step do the same physics.
constexpr float Frame = engine::Time::DefaultFixedStep;
constexpr float Spacing = 4.0f; // metres between neighbouring rounds, far more than their size
constexpr float Speed = 120.0f;

struct Arena : bench::WeaponArena {
    std::vector<engine::Ref<engine::SceneObject>> rounds;

    // Targets well away from the lanes: the world holds them, the rounds never reach them.
    explicit Arena(int count)
        : WeaponArena(50, [](int i) {
              return engine::Vector3{-500.0f - 20.0f * static_cast<float>(i), 300.0f, 0.0f};
          }) {
        mover->Lifetime = 100000;
        mover->Speed = Speed;
        mover->SpeedMax = Speed;
        eng->frame(Frame);

        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const engine::Quaternion ahead = engine::Quaternion::lookRotation({0.0f, 0.0f, 1.0f});
        for (int i = 0; i < count; ++i) {
            const engine::Vector3 at{Spacing * static_cast<float>(i % side),
                                     200.0f + Spacing * static_cast<float>(i / side), 0.0f};
            rounds.emplace_back(WeaponSystem::Pool->Instantiate(*bullet, at, ahead));
        }
        for (int i = 0; i < 10; ++i) eng->frame(Frame);
    }

    int live() const {
        int n = 0;
        for (const auto& r : rounds)
            if (const engine::SceneObject* o = r.get(); o && o->activeSelf()) ++n;
        return n;
    }
};

void report(benchmark::State& state, const Arena& arena) {
    state.counters["live"] = arena.live();
    state.SetLabel(std::to_string(state.range(0)) + " rounds");
}

void BM_EngineFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.eng->frame(Frame);
    report(state, arena);
}

// The engine's own Bullet world with the same bodies, stepped directly, plus one ray per round along the
// way it moved, as the rounds' hit check does.
class RawStep {
public:
    explicit RawStep(Arena& arena) : world_(engine::PhysicsWorld::of(*arena.eng).impl().world) {
        for (int i = 0; i < world_.getNumCollisionObjects(); ++i)
            if (btRigidBody* b = btRigidBody::upcast(world_.getCollisionObjectArray()[i]))
                bodies_.push_back(b);
        before_.resize(bodies_.size());
    }
    void operator()() {
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            before_[i] = bodies_[i]->getWorldTransform().getOrigin();
        world_.stepSimulation(Frame, 0);
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const btVector3& to = bodies_[i]->getWorldTransform().getOrigin();
            btCollisionWorld::AllHitsRayResultCallback hits(before_[i], to);
            world_.rayTest(before_[i], to, hits);
            benchmark::DoNotOptimize(hits.m_collisionObjects.size());
        }
    }

private:
    btDiscreteDynamicsWorld& world_;
    std::vector<btRigidBody*> bodies_;
    std::vector<btVector3> before_;
};

void BM_RawBullet(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    RawStep step(arena);
    for (auto _ : state) step();
    report(state, arena);
}

// Both in one loop, taking turns, so that whatever else the machine does weighs on both alike: the time is
// the engine frame's; "raw_ms" is raw Bullet's and "ratio" the engine's over raw Bullet's.
void BM_EngineBesideRawBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Arena engineArena(count);
    Arena rawArena(count);
    RawStep step(rawArena);
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engineArena.eng->frame(Frame);
        const auto t1 = Clock::now();
        step();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(rawTime).count() / n;
    state.counters["ratio"] =
        std::chrono::duration<double>(engineTime) / std::chrono::duration<double>(rawTime);
    report(state, engineArena);
}

} // namespace

BENCHMARK(BM_EngineFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBullet)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBesideRawBullet)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
