// Cost of the weapon pool: one frame with many live pooled projectiles among targets, and spawning a burst
// through the pool (reuse of returned objects) against plain copies of the template.
#include "platform/core/Engine.h"
#include "weapons/ObjectPool.h"
#include "weapons/WeaponSystem.h"

#include "WeaponArena.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OrdnexWeaponSystem;

constexpr float Frame = 1.0f / 60.0f;

// `targets` targets on a ring of 400 m radius, high above the lanes.
struct Arena : bench::WeaponArena {
    explicit Arena(int targets)
        : WeaponArena(targets, [targets](int i) {
              const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, targets));
              return engine::Vector3{400.0f * std::sin(a), 300.0f, 400.0f * std::cos(a)};
          }) {
        mover->Lifetime = 1000;
        eng->frame(Frame);
    }

    // Bullets side by side on a 4 m grid below the ring of targets, all flying the same way at the same
    // speed: none meets another or a target, so every one stays alive (see the "live" counter).
    engine::SceneObject* spawn(int i, bool pooled) {
        const engine::Vector3 at{4.0f * static_cast<float>(i % 64), 50.0f + 4.0f * static_cast<float>(i / 64),
                                 0.0f};
        const engine::Quaternion look = engine::Quaternion::lookRotation({0.0f, 0.0f, 1.0f});
        if (pooled) return WeaponSystem::Pool->Instantiate(*bullet, at, look);
        return &eng->instantiate(*bullet, at, look);
    }
};

void BM_FrameWithLivePooledProjectiles(benchmark::State& state) {
    const int projectiles = static_cast<int>(state.range(0));
    Arena arena(50);
    std::vector<engine::Ref<engine::SceneObject>> shots;
    for (int i = 0; i < projectiles; ++i) shots.emplace_back(arena.spawn(i, true));
    for (int i = 0; i < 10; ++i) arena.eng->frame(Frame);
    for (auto _ : state) arena.eng->frame(Frame);
    state.counters["live"] = static_cast<double>(std::count_if(
        shots.begin(), shots.end(), [](const auto& s) { return s.get() && s.get()->activeSelf(); }));
    state.SetLabel(std::to_string(projectiles) + " projectiles, 50 targets");
}

// One burst of `n` bullets spawned and ended, then a frame. Pooled bullets go back to the pool and are
// reused by the next burst; plain ones are copied and destroyed every time.
void spawnBursts(benchmark::State& state, bool pooled) {
    const int n = static_cast<int>(state.range(0));
    Arena arena(50);
    std::vector<engine::SceneObject*> burst(static_cast<std::size_t>(n));
    auto cycle = [&] {
        for (int i = 0; i < n; ++i) burst[static_cast<std::size_t>(i)] = arena.spawn(i, pooled);
        for (engine::SceneObject* o : burst) {
            if (pooled)
                o->getComponent<ObjectPool>()->Destroying();
            else
                arena.eng->destroy(*o);
        }
        arena.eng->frame(Frame);
    };
    cycle(); // the pool holds its objects from here on
    for (auto _ : state) cycle();
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SpawnThroughPool(benchmark::State& state) { spawnBursts(state, true); }

// One spawn and return through a pool that already has `n` objects of the same template in use: the cost
// of finding a returned object must not grow with the number in use.
void BM_SpawnBesideObjectsInUse(benchmark::State& state) {
    Arena arena(0);
    const int n = static_cast<int>(state.range(0));
    // Apart from one another (4 m grid), so the physics holds no pairs among them.
    const engine::Quaternion ahead = engine::Quaternion::lookRotation({0.0f, 0.0f, 1.0f});
    for (int i = 0; i < n; ++i)
        WeaponSystem::Pool->Instantiate(
            *arena.bullet,
            {4.0f * static_cast<float>(i % 64), 100.0f + 4.0f * static_cast<float>(i / 64), 0.0f}, ahead);
    const engine::Vector3 free{-100.0f, 100.0f, 0.0f};
    WeaponSystem::Pool->Instantiate(*arena.bullet, free, ahead)->getComponent<ObjectPool>()->Destroying();
    for (auto _ : state) {
        engine::SceneObject* o = WeaponSystem::Pool->Instantiate(*arena.bullet, free, ahead);
        o->getComponent<ObjectPool>()->Destroying();
    }
}
void BM_SpawnPlainCopies(benchmark::State& state) { spawnBursts(state, false); }

} // namespace

BENCHMARK(BM_FrameWithLivePooledProjectiles)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpawnThroughPool)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnBesideObjectsInUse)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnPlainCopies)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
