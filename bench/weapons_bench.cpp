// Target finding for weapons: every seeking launcher or missile reads a per-tag list from the scene's
// FinderPool, rebuilt once a frame, instead of searching the scene by tag itself. Each benchmark runs one
// frame's worth of queries (`readers` of them) in a scene of `tagged` enemies among 1000 other objects.
#include "platform/core/Engine.h"
#include "weapons/FinderPool.h"
#include "weapons/TargetCollector.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int OtherObjects = 1000;

void buildScene(engine::Scene& scene, int tagged) {
    for (int i = 0; i < OtherObjects; ++i) scene.createObject("Prop" + std::to_string(i));
    for (int i = 0; i < tagged; ++i) scene.createObject("Enemy" + std::to_string(i)).setTag("Enemy");
}

// What a reader does with the list: look at every entry that still exists.
template <class List>
int touch(const List& list) {
    int alive = 0;
    for (const auto& ref : list)
        if (ref) ++alive;
    return alive;
}

void BM_TagSearchPerQuery(benchmark::State& state) {
    engine::Engine eng;
    buildScene(eng.activeScene(), static_cast<int>(state.range(0)));
    const int readers = static_cast<int>(state.range(1));
    for (auto _ : state) {
        for (int r = 0; r < readers; ++r) {
            auto found = eng.activeScene().findAllWithTag("Enemy");
            benchmark::DoNotOptimize(touch(found));
        }
    }
    state.SetItemsProcessed(state.iterations() * readers);
}

void BM_FinderListPerQuery(benchmark::State& state) {
    engine::Engine eng;
    buildScene(eng.activeScene(), static_cast<int>(state.range(0)));
    const int readers = static_cast<int>(state.range(1));
    auto& finder =
        eng.activeScene().createObject("WeaponSystem").addComponent<OrdnexWeaponSystem::FinderPool>();
    finder.FindTargetTag("Enemy");
    for (auto _ : state) {
        for (int r = 0; r < readers; ++r)
            if (OrdnexWeaponSystem::TargetCollector* list = finder.FindTargetTag("Enemy"))
                benchmark::DoNotOptimize(touch(list->Targets));
        finder.update(); // the frame's one refresh
    }
    state.SetItemsProcessed(state.iterations() * readers);
}

// {tagged enemies, readers per frame}
void Args(benchmark::internal::Benchmark* b) {
    for (int tagged : {10, 50, 200})
        for (int readers : {1, 10, 40}) b->Args({tagged, readers});
}

BENCHMARK(BM_TagSearchPerQuery)->Apply(Args);
BENCHMARK(BM_FinderListPerQuery)->Apply(Args);

} // namespace

BENCHMARK_MAIN();
