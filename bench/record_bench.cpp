// What recording a video costs, at 1280 x 720 and 30 frames a second:
//  - the whole frame of a stage in flight, in the game's window, with and without recording: the frame time
//    (the mean over the frames after the first second), the pictures the recorder had to drop because the
//    encoder fell behind, and the machine's load while it ran (the renderer here is Mesa's software one,
//    which shares the processors with the encoder);
//  - on the frame loop: the picture's copy into a pixel buffer and the read of the one before (the recording
//    path), next to a blocking read of the frame (what a recorder without pixel buffers would do);
//  - on the encoding thread: H.264 and AAC encoding of one second of video, which must stay under a second
//    for the recording to keep up.
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/InputFeed.h"
#include "app/WindowedRun.h"
#include "content/SoundsAhead.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/video/VideoRecorder.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

struct Gl {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> backend;
    std::string error;

    Gl() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowConfig config;
        config.width = Width;
        config.height = Height;
        config.hidden = true;
        config.vsync = false;
        config.targetFrameRate = 0;
        window = engine::Window::open(config, &error);
        if (window) backend = engine::GlRenderBackend::create();
        if (window && !backend) error = "the GL backend did not start";
    }
    void frame() {
        backend->beginFrame(Width, Height);
        backend->endFrame();
    }
};

double cpuSeconds(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// When each frame began, taken by the engine's last system before the frame's update: the wall clock, the
// main thread's processor time and the whole process's (the renderer's and the encoder's threads too).
struct FrameClock : engine::EngineSystem {
    struct Stamp {
        std::chrono::steady_clock::time_point wall;
        double thread, process;
    };
    explicit FrameClock(engine::Engine&) {}
    void beforeUpdate() override {
        stamps.push_back({std::chrono::steady_clock::now(), cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                          cpuSeconds(CLOCK_PROCESS_CPUTIME_ID)});
    }
    std::vector<Stamp> stamps;
};

// A seeded autoplay of the first stage in a 1280 x 720 window on the offscreen driver, at the real frame
// time with no frame cap and no vsync, as fast as the machine draws it; with `recording`, F9's live
// recording (pictures dropped when the encoder falls behind, as in play).
void BM_StageFrame(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    constexpr int Frames = 600, Skipped = 90;
    const auto dir =
        std::filesystem::temp_directory_path() / ("volantis-bench-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "volantis");
    std::ofstream(dir / "volantis" / "desktop.json")
        << R"({"window": {"width": 1280, "height": 720}, "vsync": false, "frameCap": 0})";
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> args = {
        "--scene", "rpgpp_lt_scene_1.9", "--autoplay",          "--mode", "story", "--seed",
        "3",       "--frames",           std::to_string(Frames)};
    if (recording) args.insert(args.end(), {"--record", (dir / "flight.mp4").string()});
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) return state.SkipWithError(parsed.error.c_str());

    for (auto _ : state) {
        std::string error;
        auto windowed = app::WindowedRun::open(parsed.options, error);
        if (!windowed) return state.SkipWithError(error.c_str());
        app::registerAllTypes();
        content::SoundsAhead sounds; // as the game does: the clips are made on a worker while the stage loads
        engine::PrefStore prefs = engine::PrefStore::inMemory();
        engine::Engine eng;
        eng.setPrefs(&prefs);
        app::addEngineSystems(eng, false);
        auto& clock = eng.system<FrameClock>();
        engine::installDataLoaders(eng, app::findDataRoot());
        app::InputFeed feed(app::findDataRoot());
        eng.scenes().load("rpgpp_lt_scene_1.9");
        if (!windowed->attach(eng, feed, error)) return state.SkipWithError(error.c_str());
        app::Autoplay pilot(false);
        engine::LogCapture log;
        std::ostringstream err;
        const std::atomic<bool> stop{false};
        double load[3] = {0, 0, 0};
        const int status = windowed->run(eng, stop, err, &pilot);
        ::getloadavg(load, 3);
        windowed->detach(eng);
        if (status != 0) return state.SkipWithError(err.str().c_str());
        const auto& t = clock.stamps;
        if (t.size() < Skipped + 2) return state.SkipWithError("too few frames");
        const auto frames = static_cast<double>(t.size() - 1 - Skipped);
        const double seconds = std::chrono::duration<double>(t.back().wall - t[Skipped].wall).count();
        state.SetIterationTime(seconds / frames);
        state.counters["main_cpu_ms"] = (t.back().thread - t[Skipped].thread) * 1e3 / frames;
        state.counters["process_cpu_ms"] = (t.back().process - t[Skipped].process) * 1e3 / frames;
        state.counters["load1"] = load[0];
        std::smatch m;
        static const std::regex saved(R"(Video saved to .* \((\d+) frames(, (\d+) dropped)?)");
        for (const std::string& line : log.lines())
            if (std::regex_search(line, m, saved)) {
                state.counters["video_frames"] = std::stod(m[1].str());
                state.counters["dropped"] = m[3].matched ? std::stod(m[3].str()) : 0.0;
            }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StageFrame)
    ->ArgName("recording")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FrameReadBackThroughPixelBuffers(benchmark::State& state) {
    Gl gl;
    if (!gl.backend) return state.SkipWithError(gl.error.c_str());
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    for (auto _ : state) {
        gl.frame();
        benchmark::DoNotOptimize(gl.backend->readPixelsAsync(true, w, h, rgba));
    }
}
BENCHMARK(BM_FrameReadBackThroughPixelBuffers)->Unit(benchmark::kMillisecond);

void BM_FrameReadBackBlocking(benchmark::State& state) {
    Gl gl;
    if (!gl.backend) return state.SkipWithError(gl.error.c_str());
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    for (auto _ : state) {
        gl.frame();
        benchmark::DoNotOptimize(gl.backend->readPixels(w, h, rgba));
    }
}
BENCHMARK(BM_FrameReadBackBlocking)->Unit(benchmark::kMillisecond);

// One second of video (30 pictures of a moving gradient and a second of sound) encoded and written.
void BM_EncodeOneSecond(benchmark::State& state) {
    const auto file =
        std::filesystem::temp_directory_path() / ("volantis-bench-" + std::to_string(::getpid()) + ".mp4");
    // Two pictures taking turns, made before the clock runs.
    std::vector<std::uint8_t> pictures[2];
    for (int k = 0; k < 2; ++k) {
        pictures[k].resize(static_cast<std::size_t>(Width) * Height * 4);
        for (std::size_t i = 0; i < pictures[k].size(); ++i)
            pictures[k][i] = static_cast<std::uint8_t>((i / 4 + static_cast<std::size_t>(k) * 37) % 251);
    }
    const std::vector<float> sound(48000 * 2 / 30, 0.1f);
    for (auto _ : state) {
        engine::VideoRecorder::Config config;
        config.file = file;
        config.width = Width;
        config.height = Height;
        std::string error;
        auto rec = engine::VideoRecorder::start(config, error);
        if (!rec) return state.SkipWithError(error.c_str());
        for (int f = 0; f < 30; ++f) {
            rec->addFrame(pictures[f % 2], Width, Height);
            rec->addSound(sound);
        }
        if (!rec->finish(error)) return state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_EncodeOneSecond)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
