// PrefStore costs: in-memory reads, write-through writes to a real file, flush, and opening a profile.
#include "platform/prefs/PrefStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

// A profile file in its own folder under /tmp, removed afterwards.
struct BenchProfile {
    BenchProfile() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BenchProfile() { fs::remove_all(dir); }
    BenchProfile(const BenchProfile&) = delete;
    BenchProfile& operator=(const BenchProfile&) = delete;

    fs::path dir = fs::temp_directory_path() / ("volantis-prefs-bench-" + std::to_string(getpid()));
    fs::path file = dir / "profile.sqlite3";
};

void fill(PrefStore& s, int count) {
    for (int i = 0; i < count; ++i) s.setInt("key" + std::to_string(i), i);
}

void BM_GetIntExisting(benchmark::State& state) {
    BenchProfile p;
    PrefStore s(p.file);
    fill(s, 200);
    for (auto _ : state) benchmark::DoNotOptimize(s.getInt("key100", -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntExisting);

void BM_SetIntToFile(benchmark::State& state) {
    BenchProfile p;
    PrefStore s(p.file);
    fill(s, 200);
    int v = 0;
    // A new value each time: writing the value already held costs nothing.
    for (auto _ : state) s.setInt("key100", ++v);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntToFile)->UseRealTime();

void BM_SetIntInMemory(benchmark::State& state) {
    PrefStore s = PrefStore::inMemory();
    fill(s, 200);
    int v = 0;
    for (auto _ : state) s.setInt("key100", ++v);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntInMemory);

// The usual case: a few writes since the last flush (a stage end, a purchase).
void BM_FlushAfterOneWrite(benchmark::State& state) {
    BenchProfile p;
    PrefStore s(p.file);
    fill(s, 200);
    int v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.setInt("key100", ++v);
        state.ResumeTiming();
        s.flush();
    }
}
BENCHMARK(BM_FlushAfterOneWrite)->UseRealTime();

void BM_FlushWithNothingNew(benchmark::State& state) {
    BenchProfile p;
    PrefStore s(p.file);
    fill(s, 200);
    s.flush();
    for (auto _ : state) s.flush();
}
BENCHMARK(BM_FlushWithNothingNew)->UseRealTime();

// Start-up cost: open and load a profile of N entries.
void BM_OpenProfile(benchmark::State& state) {
    BenchProfile p;
    {
        PrefStore s(p.file);
        fill(s, static_cast<int>(state.range(0)));
    }
    for (auto _ : state) {
        PrefStore s(p.file);
        benchmark::DoNotOptimize(s.has("key0"));
    }
}
BENCHMARK(BM_OpenProfile)->Arg(100)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
