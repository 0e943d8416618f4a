#pragma once

// Drawn-frame benchmarks share this: a hidden 1280 x 720 window (software GL offscreen unless a display is
// given), opened before the engine so that its GL context outlives the renderer, and a loop that draws each
// frame through the GL backend and the UI renderer, waiting for the picture to be finished.
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/ui/gl/UiHookup.h"
#include "platform/ui/gl/UiRenderer.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace bench {

// Null (and the benchmark skipped, saying why) when no window opens here.
inline std::unique_ptr<engine::Window> openHiddenWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 0);
    engine::WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    config.targetFrameRate = 0;
    std::string error;
    auto window = engine::Window::open(config, &error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// The GL backend and the UI renderer on the engine's renderer while it lives, taken off again after. `gl()`
// is null when the backend did not start; nothing is put on then.
class GlDrawing {
public:
    GlDrawing(engine::Engine& engine, engine::Window& window)
        : render_(engine.system<engine::RenderSystem>()) {
        auto backend = engine::GlRenderBackend::create();
        if (!backend) return;
        gl_ = backend.get();
        render_.setBackend(std::move(backend));
        ui_ = engine::UiRenderer::create(engine, window.sdlWindow(), window.glContext());
        drawer_ = ui_ ? engine::attachUiRenderer(render_, *ui_) : 0;
    }
    ~GlDrawing() {
        if (!gl_) return;
        if (drawer_) render_.removeOverlayDrawer(drawer_);
        ui_.reset();
        render_.setBackend(nullptr);
    }
    GlDrawing(const GlDrawing&) = delete;
    GlDrawing& operator=(const GlDrawing&) = delete;

    engine::GlRenderBackend* gl() const { return gl_; }

private:
    engine::RenderSystem& render_;
    engine::GlRenderBackend* gl_ = nullptr;
    std::unique_ptr<engine::UiRenderer> ui_;
    int drawer_ = 0;
};

// Runs `frame` once per benchmark iteration with the engine drawing into the window, then reports frames a
// second, milliseconds a frame, triangles and draw calls of the last frame, and labels the run
// "<label>1280x720, <driver>". `frame` runs `untimedFrames` more times first, drawn and not measured (the
// first frames upload every mesh in sight and build the driver's shader variants).
template <class Frame>
void drawFrames(benchmark::State& state, engine::Engine& engine, engine::Window& window, Frame frame,
                const std::string& label = "", int untimedFrames = 0) {
    const GlDrawing drawing(engine, window);
    engine::GlRenderBackend* gl = drawing.gl();
    if (!gl) {
        state.SkipWithError("the GL backend did not start");
        return;
    }
    for (int i = 0; i < untimedFrames; ++i) {
        frame();
        gl->finish();
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        gl->finish();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const engine::FrameStats stats = engine.system<engine::RenderSystem>().lastFrameStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (state.iterations() > 0) state.counters["ms"] = took.count() / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["drawCalls"] = stats.drawCalls;
    state.SetLabel(label + "1280x720, " + window.videoDriver());
}

} // namespace bench
