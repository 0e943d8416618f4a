#include "app/WindowedRun.h"

#include "app/Autoplay.h"
#include "content/AppIcon.h"
#include "platform/render/Screen.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiHookup.h"
#include "platform/ui/gl/UiRenderer.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>

namespace app {

namespace {
// A stall (the window dragged, a debugger break) must not throw the game seconds ahead in one frame.
constexpr float MaxRealFrameTime = 0.25f;
} // namespace

WindowedRun::WindowedRun(const Options& options) : options_(options) {}

WindowedRun::~WindowedRun() = default;

namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
} // namespace

bool WindowedRun::displayAvailable() {
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::string WindowedRun::noDisplayMessage() {
    return "no display to open the window on (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are not set); "
           "use --headless to run without a window, or SDL_VIDEODRIVER=offscreen for --screenshot";
}

namespace {
// The game's own icon, for window managers and task bars that show one.
void setWindowIcon(SDL_Window* window) {
    const auto icon = content::drawAppIcon(64);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon->rgba.data()), icon->width, icon->height, 32, icon->width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
} // namespace

std::unique_ptr<WindowedRun> WindowedRun::open(const Options& options, std::string& error) {
    std::unique_ptr<WindowedRun> run(new WindowedRun(options));
    run->window_ = engine::Window::open(engine::WindowConfig{}, &error);
    if (!run->window_) return nullptr;
    // Asked for no driver, SDL may fall back to one that shows nothing: a window nobody can see is no
    // window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string chosen = driver ? driver : "";
    if (!set("SDL_VIDEODRIVER") && (chosen == "offscreen" || chosen == "dummy" || chosen == "evdev")) {
        error = noDisplayMessage();
        return nullptr;
    }
    setWindowIcon(run->window_->sdlWindow());
    return run;
}

bool WindowedRun::attach(engine::Engine& engine, InputFeed& feed, std::string& error) {
    feed_ = &feed;
    feed.setControlsPage(true);
    feed.onResize([this](int w, int h) { SDL_SetWindowSize(window_->sdlWindow(), w, h); });
    auto backend = engine::GlRenderBackend::create();
    if (!backend) {
        error = "the OpenGL renderer could not start (see the log)";
        return false;
    }
    engine.system<engine::RenderSystem>().setBackend(std::move(backend));
    attachInput(engine);
    attachUi(engine);
    engine.system<engine::AudioSystem>().setBackend(engine::SdlAudioBackend::open());
    return true;
}

// Mouse, touch screen and Escape become Input fingers and keys; keyboard and gamepads go to the desktop
// mapping, which moves its virtual fingers before each frame.
void WindowedRun::attachInput(engine::Engine& engine) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // gamepads are optional: without them the keys still work
    sdlInput_ = std::make_unique<engine::SdlInput>(engine::Input::of(engine));
    updateInputSize();
    window_->onEvent([this](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateInputSize();
        sdlInput_->handle(e);
        engine::InputMapping& mapping = feed_->mapping();
        mapping.handle(e);
        if (e.type == SDL_MOUSEMOTION && mapping.mouseCaptured())
            if (const auto motion = sdlInput_->lockedMotion(e.motion))
                mapping.mouseMotion(motion->x, motion->y);
    });
}

// The mouse is a finger unless it flies the aircraft; fingers land in the space the touch areas were laid
// out for.
void WindowedRun::followTouchLayout(engine::Engine& engine) {
    sdlInput_->setMouseIsFinger(!feed_->mapping().mouseCaptured());
    const engine::TouchLayout& layout = feed_->touchLayout();
    auto& ui = engine::UiSystem::of(engine);
    sdlInput_->setTouchSpace({layout.fire.xMax(), layout.fire.yMax()},
                             [&ui](engine::Vector2 p) { return ui.overWidget(p); });
}

void WindowedRun::updateInputSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    sdlInput_->setSize(w, h, window_->drawableWidth(), window_->drawableHeight());
    // The window opened before the engine existed; from here its size is the engine's screen size.
    engine::Screen::setSize(window_->drawableWidth(), window_->drawableHeight());
}

// Widgets and the overlay are drawn with Dear ImGui after every onGui; F1 shows the controls.
void WindowedRun::attachUi(engine::Engine& engine) {
    auto& uiSystem = engine.system<engine::UiSystem>();
    uiSystem.setHelpLines(feed_->mapping().helpLines());
    ui_ = engine::UiRenderer::create(engine, window_->sdlWindow(), window_->glContext());
    if (!ui_) return; // the game still runs, without widgets (the renderer logged why)
    uiDrawer_ = engine::attachUiRenderer(engine.system<engine::RenderSystem>(), *ui_);
    engine::forwardWindowEvents(*window_, *ui_);
}

int WindowedRun::run(engine::Engine& engine, const std::atomic<bool>& stop, std::ostream& err,
                     Autoplay* autoplay) {
    const Options& o = options_;
    auto& renderer = engine.system<engine::RenderSystem>();
    const int fps = window_->targetFrameRate();
    float dt = o.dtGiven ? o.dt : 1.0f / static_cast<float>(fps > 0 ? fps : 90);
    long long frame = 0;
    for (; !stop && (!o.frames || frame < *o.frames); ++frame) {
        if (!window_->pollEvents()) break;
        if (engine.targetFrameRate() > 0 && engine.targetFrameRate() != window_->targetFrameRate())
            window_->setTargetFrameRate(engine.targetFrameRate());
        feed_->beforeFrame(engine, dt);
        followTouchLayout(engine);
        engine.frame(dt);
        if (autoplay) autoplay->afterFrame(engine);
        const bool last = o.frames && frame + 1 == *o.frames;
        if (last && !o.screenshot.empty() && !renderer.saveScreenshot(o.screenshot)) {
            err << "volantis: --screenshot " << o.screenshot << ": the frame could not be saved\n";
            return 1;
        }
        sdlInput_->applyCursor(window_->sdlWindow());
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
    // GL objects go while the context is still current; sound stops before the device closes.
    auto& render = engine.system<engine::RenderSystem>();
    if (uiDrawer_) render.removeOverlayDrawer(uiDrawer_);
    uiDrawer_ = 0;
    ui_.reset();
    render.setBackend(nullptr);
    engine.system<engine::AudioSystem>().setBackend(nullptr);
}

} // namespace app
