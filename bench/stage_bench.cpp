// A heavy stage frame: N AI aircraft of two sides fighting one another over the Woodlands stage with their
// guns firing, headless. Reports the cost of one frame (one physics step each, as at 50 frames a second)
// and, inside that same frame on the same bodies, the cost of the physics library's step alone, with their
// ratio: what the engine and the game add on top of the physics.
#include "app/Game.h"
#include "enemies/AIController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "profile/ProfileKeys.h"
#include "weapons/DamageManager.h"
#include "weapons/WeaponLauncher.h"

#include "ProjectileTags.h"
#include "profile/Profile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace {

constexpr float Step = 0.02f; // one physics step a frame
// Every gun fires as often as its pilot lets it, at most 25 rounds a second (one each other frame): about
// 800 rounds in the air with 50 aircraft. The second set of runs fires one round every frame (about 1,900).
constexpr float FireRate = 0.01f;
constexpr float FastFireRate = 0.005f;

struct Battle {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine;

    Battle(int aircraft, float fireRate) {
        app::registerAllTypes();
        app::addEngineSystems(engine, /*headless=*/true);
        engine.setPrefs(&prefs);
        profile::set(prefs, profile::keys::GameMode, 1);
        engine::installDataLoaders(engine, app::findDataRoot());
        engine.scenes().load("rpgpp_lt_scene_1.9");
        engine.frame(Step);
        engine::Scene& scene = engine.activeScene();
        // Only the two sides in the air: no waves, no player.
        for (const char* path : {"/WaveSpawner", "/Plane1"})
            if (engine::SceneObject* o = scene.find(path)) o->setActive(false);
        engine::SceneObject* enemy = engine.templates().find("EnemyFighter");
        engine::SceneObject* ally = engine.templates().find("AllyFighter");
        for (int i = 0; i < aircraft; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(aircraft);
            const float r = 250.0f + 10.0f * static_cast<float>(i % 7);
            const engine::Vector3 at{r * std::sin(a), 400.0f + 15.0f * static_cast<float>(i % 5),
                                     r * std::cos(a)};
            engine::SceneObject& o = engine.instantiate(
                i % 2 ? *ally : *enemy, at, engine::Quaternion::euler(0.0f, 90.0f + a * 57.3f, 0.0f));
            // Nobody falls, so the load stays the same through the run; every gun fires whenever it can.
            if (auto* hp = o.getComponent<OrdnexWeaponSystem::DamageManager>()) hp->HP = 1 << 30;
            if (auto* pilot = o.getComponent<VolantisKit::AIController>()) {
                pilot->AttackDirection = -1.0f;
                pilot->AttackRate = 100;
                pilot->DistanceAttack = 600.0f;
                pilot->TimeToLock = 0.0f;
            }
            if (auto* gun = o.getComponentInChildren<OrdnexWeaponSystem::WeaponLauncher>())
                gun->FireRate = fireRate;
        }
        // 15 s: the fight under way and the number of rounds in the air settled.
        for (int i = 0; i < 750; ++i) engine.frame(Step);
    }

    int projectiles() {
        const engine::Scene& scene = engine.activeScene();
        return bench::countTagged(scene, bench::PlayerProjectileTags) +
               bench::countTagged(scene, bench::EnemyProjectileTags);
    }
};

// Out of line so that an instruction-counting profiler can collect the measured frames alone
// (valgrind --tool=callgrind --toggle-collect='*measuredFrame*').
[[gnu::noinline]] void measuredFrame(engine::Engine& engine) { engine.frame(Step); }

void BM_HeavyStageFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), state.range(1) ? FastFireRate : FireRate);
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::of(battle.engine);
    double frameSeconds = 0.0;
    double physicsSeconds = 0.0;
    long long frames = 0;
    long long rounds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        measuredFrame(battle.engine);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        physicsSeconds += physics.lastLibraryStepSeconds();
        ++frames;
        if (frames % 16 == 1) rounds += battle.projectiles();
    }
    const double frameMs = 1000.0 * frameSeconds / static_cast<double>(frames);
    const double physicsMs = 1000.0 * physicsSeconds / static_cast<double>(frames);
    state.counters["frame_ms"] = frameMs;
    state.counters["physics_ms"] = physicsMs;
    state.counters["frame_per_physics"] = frameMs / physicsMs;
    const double inAir = static_cast<double>(rounds) / static_cast<double>((frames + 15) / 16);
    state.counters["projectiles"] = inAir;
    // The bodies that move: the aircraft and the rounds in the air. A frame that grows with them and no
    // faster keeps this flat from 10 aircraft to 400.
    state.counters["us_per_body"] = 1000.0 * frameMs / (static_cast<double>(state.range(0)) + inAir);
}

} // namespace

// 500 frames (10 s of fighting) after the warm-up: the same frames, the same load, from one run to the next.
BENCHMARK(BM_HeavyStageFrame)
    ->ArgNames({"aircraft", "fastfire"})
    ->Args({10, 0})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Args({50, 1})
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Fewer frames, for instruction counts (valgrind) that compare from one build to the next.
BENCHMARK(BM_HeavyStageFrame)
    ->Name("BM_HeavyStageFrame20")
    ->ArgNames({"aircraft", "fastfire"})
    ->Args({10, 0})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
