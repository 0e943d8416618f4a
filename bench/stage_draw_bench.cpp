// Each of the six stages drawn in flight with its busiest wave on screen: story mode, the player's aircraft
// flown by the game's own pilot (the --autoplay path), the wave spawner set to the wave that has the most
// enemies alive at once, run until that wave is in the fight around the player and shooting, then frames
// drawn in a hidden 1280 x 720 window (software GL offscreen unless a display is given) at a fixed frame
// time of 0.02 s and a fixed seed, so every run draws the same frames.
//
// Which wave is the busiest is found by flying every wave of the stage headless first (the same seed, the
// same frames; drawing changes nothing the game does): the one whose peak of enemies alive at once is
// highest.
#include "app/Autoplay.h"
#include "app/Game.h"
#include "enemies/WaveSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

#include "DrawnFrames.h"
#include "ProjectileTags.h"
#include "profile/Profile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float Step = 0.02f;
constexpr std::uint64_t Seed = 3;
constexpr float FightRadius = 900.0f;   // enemies this close to the player count as in the fight
constexpr int UntimedFrames = 10;       // drawn before the measured ones, once the wave is in the fight
constexpr int LongestWaveFrames = 6000; // two minutes of game time: a wave not over by then is left there

// The stage's map name without spaces, for benchmark and file names.
std::string nameOf(const profile::Stage& stage) {
    std::string name(stage.mapName);
    std::erase(name, ' ');
    return name;
}
// Asia: the biggest wave (13 alive at once), the most draw calls and triangles, and the heaviest second of
// the six when they were measured side by side.
constexpr int HeaviestStage = 5;

// What is in the air in one frame.
struct Crowd {
    int enemies = 0;     // alive
    int onScreen = 0;    // alive and in the main camera's picture
    int inFight = 0;     // alive and within FightRadius of the player
    int projectiles = 0; // live rounds and rockets of both sides
    int enemyRounds = 0; // live enemy rounds and rockets
};

// A story-mode flight of one stage from one wave on, the player flown by the game's pilot.
struct Flight {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine{engine::EngineConfig{.seed = Seed}};
    app::Autoplay pilot{false};
    VolantisKit::WaveSpawner* spawner = nullptr;
    int wave = 0;

    // Headless: the systems of a --headless run, whose renderer collects nothing.
    Flight(std::string_view scene, int startWave, bool headless) : wave(startWave) {
        app::registerAllTypes();
        app::addEngineSystems(engine, headless);
        engine.setPrefs(&prefs);
        profile::set(prefs, profile::keys::GameMode, 1);
        engine::installDataLoaders(engine, app::findDataRoot());
        engine.scenes().load(std::string(scene));
        // Before the spawner's start: its first countdown then leads to this wave.
        spawner = engine.activeScene().findFirst<VolantisKit::WaveSpawner>();
        if (spawner) spawner->nextWave = startWave;
    }

    void frame() {
        engine.frame(Step);
        pilot.afterFrame(engine);
    }

    // The spawner has moved on from the wave (cleared it), or the flight is over.
    bool waveOver() const {
        return !spawner || spawner->nextWave != wave || spawner->completed() || pilot.finished();
    }

    Crowd crowd() {
        Crowd c;
        engine::Scene& scene = engine.activeScene();
        const engine::SceneObject* player = scene.find("/Plane1");
        const engine::Camera* camera = engine::Camera::main(scene);
        for (const engine::SceneObject* e : scene.findAllWithTag("Enemy")) {
            ++c.enemies;
            if (camera) {
                const engine::Vector3 p = camera->worldToScreenPoint(e->transform().position());
                c.onScreen += p.z > camera->nearClip && p.z < camera->farClip && p.x >= 0.0f && p.y >= 0.0f &&
                              p.x <= static_cast<float>(engine::Screen::width()) &&
                              p.y <= static_cast<float>(engine::Screen::height());
            }
            if (player && engine::Vector3::distance(e->transform().position(),
                                                    player->transform().position()) < FightRadius)
                ++c.inFight;
        }
        c.enemyRounds = bench::countTagged(scene, bench::EnemyProjectileTags);
        c.projectiles = bench::countTagged(scene, bench::PlayerProjectileTags) + c.enemyRounds;
        return c;
    }
};

// One wave flown headless from its countdown until it is cleared: the most enemies alive at once, and the
// first frame where that many were alive, all in the fight, with enemy rounds in the air.
struct WavePeak {
    int wave = -1;
    int enemies = 0;
    long long fightFrame = -1; // frames from the stage's start
};

WavePeak flyWave(std::string_view scene, int wave) {
    Flight flight(scene, wave, true);
    WavePeak peak{wave, 0, -1};
    for (long long f = 0; f < LongestWaveFrames && !flight.waveOver(); ++f) {
        flight.frame();
        const Crowd c = flight.crowd();
        if (c.enemies > peak.enemies) {
            peak.enemies = c.enemies;
            peak.fightFrame = -1;
        }
        if (peak.fightFrame < 0 && c.enemies == peak.enemies && c.inFight == c.enemies && c.enemyRounds > 0)
            peak.fightFrame = f + 1;
    }
    return peak;
}

// The stage's busiest wave (ties: the earlier wave), found once per run.
WavePeak busiestWave(std::string_view scene) {
    static std::map<std::string, WavePeak, std::less<>> found;
    if (auto it = found.find(scene); it != found.end()) return it->second;
    int waves = 0;
    {
        Flight probe(scene, 0, true);
        waves = probe.spawner ? static_cast<int>(probe.spawner->waves.size()) : 0;
    }
    WavePeak best;
    for (int w = 0; w < waves; ++w) {
        const WavePeak p = flyWave(scene, w);
        if (p.enemies > best.enemies) best = p;
    }
    return found[std::string(scene)] = best;
}

// The run of `length` consecutive values with the largest mean (all of them when there are fewer).
struct Run {
    std::size_t start = 0;
    double mean = 0.0;
};
Run heaviestRun(const std::vector<double>& values, std::size_t length) {
    if (values.empty()) return {};
    length = std::min(length, values.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < length; ++i) sum += values[i];
    Run most{0, sum};
    for (std::size_t i = length; i < values.size(); ++i) {
        sum += values[i] - values[i - length];
        if (sum > most.mean) most = {i - length + 1, sum};
    }
    most.mean /= static_cast<double>(length);
    return most;
}

// The process's resident memory now and at its peak (VmRSS, VmHWM), in megabytes; 0 where not known.
struct Resident {
    double now = 0.0, peak = 0.0;
};
Resident residentMemory() {
    Resident r;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return r;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        double kb = 0.0;
        if (std::sscanf(line, "VmRSS: %lf kB", &kb) == 1) r.now = kb / 1024.0;
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) r.peak = kb / 1024.0;
    }
    std::fclose(f);
    return r;
}

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
double threadSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
// Every thread of the program: the game's and the software rasteriser's.
double processSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// The same frames as the headless flight up to the fight (drawing changes nothing the game does); a wave
// that never had all of its peak in the fight is drawn from the frame its peak is alive instead.
void flyToFight(Flight& flight, const WavePeak& peak) {
    for (long long f = 0; f < peak.fightFrame; ++f) flight.frame();
    if (peak.fightFrame <= 0)
        while (!flight.waveOver() && flight.crowd().enemies < peak.enemies) flight.frame();
}

// Flies the stage again to measured frame `frame` and saves that frame, drawn, as `png`. Says so on
// stderr when the replay does not see what the measured run saw.
void saveMeasuredFrame(engine::Window& window, const profile::Stage& stage, const WavePeak& peak,
                       std::size_t frame, int enemiesSeen, const std::filesystem::path& png) {
    Flight flight(stage.scene, peak.wave, false);
    flyToFight(flight, peak);
    for (std::size_t f = 0; f < UntimedFrames + frame; ++f) flight.frame();
    {
        const bench::GlDrawing drawing(flight.engine, window);
        flight.engine.system<engine::RenderSystem>().requestScreenshot(png);
        flight.frame();
    }
    if (flight.crowd().enemies != enemiesSeen)
        std::fprintf(stderr, "%s: the replay has %d enemies at frame %zu, the measured run had %d\n",
                     png.string().c_str(), flight.crowd().enemies, frame, enemiesSeen);
}

void stageWaveDrawn(benchmark::State& state, const profile::Stage& stage) {
    const WavePeak peak = busiestWave(stage.scene);
    if (peak.wave < 0) {
        state.SkipWithError("the stage has no wave with an enemy");
        return;
    }
    auto window = bench::openHiddenWindow(state);
    if (!window) return;
    Flight flight(stage.scene, peak.wave, false);
    flyToFight(flight, peak);

    long long calls = 0; // of the frame below, the untimed first ones included
    int mostDrawCalls = 0;
    std::chrono::steady_clock::time_point firstStart;
    std::chrono::steady_clock::duration firstFrame{};
    long long drawCallSum = 0;
    long long frames = 0;
    double gameThread = 0.0;
    Crowd sum;
    // Frame to frame on the wall clock (each span holds one frame and the wait for its picture).
    std::chrono::steady_clock::time_point last;
    double firstCpu = 0.0, lastCpu = 0.0; // processSeconds() at the first and the last measured frame
    std::vector<double> spans;
    spans.reserve(static_cast<std::size_t>(state.max_iterations));
    std::vector<int> enemies; // alive after each measured frame
    enemies.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::string label =
        nameOf(stage) + ", " + flight.spawner->waves[static_cast<std::size_t>(peak.wave)].name + ", ";
    bench::drawFrames(
        state, flight.engine, *window,
        [&] {
            if (++calls <= UntimedFrames) {
                // The first drawn frame, until the second starts (its picture finished): it uploads the
                // meshes in sight, and builds whatever the driver did not build before.
                if (calls == 2) firstFrame = std::chrono::steady_clock::now() - firstStart;
                if (calls == 1) firstStart = std::chrono::steady_clock::now();
                flight.frame();
                return;
            }
            const auto now = std::chrono::steady_clock::now();
            if (frames > 0) spans.push_back(std::chrono::duration<double>(now - last).count());
            last = now;
            lastCpu = processSeconds();
            if (frames == 0) firstCpu = lastCpu;
            const double t0 = threadSeconds();
            flight.frame();
            gameThread += threadSeconds() - t0;
            // This frame's, counted when it ended.
            const int drawCalls = flight.engine.system<engine::RenderSystem>().lastFrameStats().drawCalls;
            mostDrawCalls = std::max(mostDrawCalls, drawCalls);
            drawCallSum += drawCalls;
            const Crowd c = flight.crowd();
            sum.enemies += c.enemies;
            enemies.push_back(c.enemies);
            sum.onScreen += c.onScreen;
            sum.projectiles += c.projectiles;
            ++frames;
        },
        label, UntimedFrames);
    if (!frames) return;
    const double n = static_cast<double>(frames);
    state.counters["gameThreadMs"] = 1000.0 * gameThread / n;
    // The work of a frame on all threads, which a busy machine stretches less than the wall clock.
    if (frames > 1) state.counters["cpuMs"] = 1000.0 * (lastCpu - firstCpu) / (n - 1.0);
    // The view swings between open sky and the ground crowded with the wave: the heaviest second of the
    // fight (the slowest run of 50 frames in a row) says more about holding 60 frames a second than the
    // mean does.
    const Run heaviest = heaviestRun(spans, 50);
    state.counters["heaviestSecondMs"] = 1000.0 * heaviest.mean;
    state.counters["slowestMs"] =
        spans.empty() ? 0.0 : 1000.0 * *std::max_element(spans.begin(), spans.end());
    state.counters["firstFrameMs"] = std::chrono::duration<double, std::milli>(firstFrame).count();
    state.counters["drawCallsMean"] = static_cast<double>(drawCallSum) / n;
    state.counters["drawCallsMost"] = mostDrawCalls;
    // In flight, the window and the renderer included (the peak also holds the headless search for the
    // busiest wave when this stage ran first).
    const Resident resident = residentMemory();
    state.counters["residentMB"] = resident.now;
    state.counters["residentPeakMB"] = resident.peak;
    state.counters["enemies"] = sum.enemies / n;
    state.counters["onScreen"] = sum.onScreen / n;
    state.counters["projectiles"] = sum.projectiles / n;
    state.counters["wave"] = peak.wave + 1;
    state.counters["wavePeak"] = peak.enemies;
    // STAGE_DRAW_SHOTS=<folder>: the frame in the middle of the heaviest second, as <folder>/<stage>.png
    // (STAGE_DRAW_SHOT_FRAME=<n>: measured frame n instead, the same picture from one build to the next).
    if (const char* shots = std::getenv("STAGE_DRAW_SHOTS")) {
        std::size_t middle = heaviest.start + 25;
        if (const char* at = std::getenv("STAGE_DRAW_SHOT_FRAME")) middle = std::strtoul(at, nullptr, 10);
        middle = std::min(middle, enemies.size() - 1);
        std::fprintf(stderr, "%s: measured frame %zu\n", nameOf(stage).c_str(), middle);
        saveMeasuredFrame(*window, stage, peak, middle, enemies[middle],
                          std::filesystem::path(shots) / (nameOf(stage) + ".png"));
    }
}

} // namespace

int main(int argc, char** argv) {
    // The spawner's and pilot's log lines would bury the table.
    engine::Log::setStderr(false);
    // The heaviest stage first, over twenty seconds of its fight; then every stage over ten seconds (the
    // same frames every run).
    benchmark::RegisterBenchmark("BM_HeaviestStageWaveDrawn", stageWaveDrawn, profile::Stages[HeaviestStage])
        ->Iterations(1000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const profile::Stage& stage : profile::Stages)
        benchmark::RegisterBenchmark(("BM_StageWaveDrawn/" + nameOf(stage)).c_str(), stageWaveDrawn, stage)
            ->Iterations(500)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
