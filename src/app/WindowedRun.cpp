#include "app/WindowedRun.h"

#if VOLANTIS_WINDOWED

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <ostream>

namespace app {

namespace {
// A stall (the window dragged, a debugger break) must not throw the game seconds ahead in one frame.
constexpr float MaxRealFrameTime = 0.25f;
} // namespace

WindowedRun::WindowedRun(const Options& options) : options_(options) {}

WindowedRun::~WindowedRun() = default;

std::unique_ptr<WindowedRun> WindowedRun::open(const Options& options, std::string& error) {
    std::unique_ptr<WindowedRun> run(new WindowedRun(options));
    run->window_ = engine::Window::open(engine::WindowConfig{}, &error);
    if (!run->window_) return nullptr;
    return run;
}

bool WindowedRun::attach(engine::Engine& engine, std::string& error) {
    auto backend = engine::GlRenderBackend::create();
    if (!backend) {
        error = "the OpenGL renderer could not start (see the log)";
        return false;
    }
    engine.system<engine::RenderSystem>().setBackend(std::move(backend));
    attachInput(engine);
    attachUi(engine);
    return true;
}

// The input layer registers a Window::onEvent listener here that turns SDL events into engine::Input
// touches, keys and acceleration.
void WindowedRun::attachInput(engine::Engine&) {}

// The UI layer makes its Dear ImGui context here (with window().sdlWindow() and glContext()) and adds an
// overlay drawer on the RenderSystem that renders the widgets after every onGui.
void WindowedRun::attachUi(engine::Engine&) {}

// The UI layer starts its frame here, after the events of the frame were taken.
void WindowedRun::beginUiFrame() {}

int WindowedRun::run(engine::Engine& engine, const std::atomic<bool>& stop, std::ostream& err) {
    const Options& o = options_;
    auto& renderer = engine.system<engine::RenderSystem>();
    const int fps = window_->targetFrameRate();
    float dt = o.dtGiven ? o.dt : 1.0f / static_cast<float>(fps > 0 ? fps : 90);
    long long frame = 0;
    for (; !stop && (!o.frames || frame < *o.frames); ++frame) {
        if (!window_->pollEvents()) break;
        beginUiFrame();
        engine.frame(dt);
        const bool last = o.frames && frame + 1 == *o.frames;
        if (last && !o.screenshot.empty() && !renderer.saveScreenshot(o.screenshot)) {
            err << "volantis: --screenshot " << o.screenshot << ": the frame could not be saved\n";
            return 1;
        }
        const float real = window_->swap();
        if (!o.dtGiven) dt = std::min(real, MaxRealFrameTime);
    }
    if (!o.screenshot.empty() && o.frames && frame < *o.frames) {
        err << "volantis: --screenshot " << o.screenshot << ": the run ended after " << frame << " of "
            << *o.frames << " frames, so nothing was saved\n";
        return 1;
    }
    return 0;
}

void WindowedRun::detach(engine::Engine& engine) {
    engine.system<engine::RenderSystem>().setBackend(nullptr);
}

} // namespace app

#endif
