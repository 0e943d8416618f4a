// What recording a video costs, at 1280 x 720 and 30 frames a second:
//  - on the frame loop: the picture's copy into a pixel buffer and the read of the one before (the recording
//    path), next to a blocking read of the frame (what a recorder without pixel buffers would do);
//  - on the encoding thread: H.264 and AAC encoding of one second of video, which must stay under a second
//    for the recording to keep up.
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/video/VideoRecorder.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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
    const auto file = std::filesystem::temp_directory_path() / ("volantis-bench-" + std::to_string(::getpid()) + ".mp4");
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
