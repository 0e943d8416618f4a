// Cost of one frame of the headless loop with N autopilot aircraft flying with rigid bodies.
#include "aircraft/FlightSystem.h"
#include "app/Game.h"
#include "content/TerrainGenerator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "weapons/WeaponController.h"

#include <benchmark/benchmark.h>

#include <cmath>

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

void BM_HeadlessFrame(benchmark::State& state) {
    app::registerAllTypes();
    auto prefs = engine::PrefStore::inMemory();
    prefs.setFloat("Sensivity", 0.85f);
    prefs.setInt("axis", -1);
    engine::Engine eng;
    eng.setPrefs(&prefs);
    buildSky(eng, static_cast<int>(state.range(0)));
    // Settle: starts, the first physics steps, broadphase warm-up.
    for (int i = 0; i < 90; ++i) eng.frame(1.0f / 90.0f);
    for (auto _ : state) eng.frame(1.0f / 90.0f);
    state.SetLabel(std::to_string(state.range(0)) + " aircraft");
}

} // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
