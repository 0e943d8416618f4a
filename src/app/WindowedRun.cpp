#include "app/WindowedRun.h"

#include "app/Autoplay.h"
#include "app/DesktopFolders.h"
#include "content/AppIcon.h"
#include "platform/audio/ScaledAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/UserFile.h"
#include "platform/render/Screen.h"
#include "platform/video/VideoRecorder.h"
#include "platform/window/DesktopDisplay.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiHookup.h"
#include "platform/ui/gl/UiRenderer.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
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
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#endif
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
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon->rgba.data()), icon->width,
                                           icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
} // namespace

std::unique_ptr<WindowedRun> WindowedRun::open(const Options& options, std::string& error) {
    std::unique_ptr<WindowedRun> run(new WindowedRun(options));
    run->settings_ = run->savedSettings_ = run->settingsFile_.load();
    const engine::DesktopSettings& s = run->settings_;
    engine::WindowConfig config;
    config.width = s.windowWidth;
    config.height = s.windowHeight;
    config.x = s.windowX;
    config.y = s.windowY;
    config.fullscreen = s.fullscreen;
    config.vsync = s.vsync;
    config.targetFrameRate = s.frameCap;
    run->window_ = engine::Window::open(config, &error);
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
    feed.onReplayedKey([this](SDL_Keycode key) { desktopKey(key); });
    auto backend = engine::GlRenderBackend::create();
    if (!backend) {
        error = "the OpenGL renderer could not start (see the log)";
        return false;
    }
    renderer_ = backend.get();
    engine.system<engine::RenderSystem>().setBackend(std::move(backend));
    attachInput(engine);
    attachUi(engine);
    auto audio = std::make_unique<engine::ScaledAudioBackend>(engine::SdlAudioBackend::open());
    audio_ = audio.get();
    engine.system<engine::AudioSystem>().setBackend(std::move(audio));
    engine::DesktopDisplay::of(engine).attach(
        settings_, [this, &engine](const engine::DesktopSettings& s) { applySettings(engine, s, true); });
    applySettings(engine, settings_, false);
    return true;
}

// Mouse, touch screen and Escape become Input fingers and keys; keyboard and gamepads go to the desktop
// mapping, which moves its virtual fingers before each frame.
void WindowedRun::attachInput(engine::Engine& engine) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // gamepads are optional: without them the keys still work
    loadGamepadMappings();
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
    // The REC mark and the notes are drawn after the frame is captured (run()).
    ui_->holdScreenOnly(true);
    uiDrawer_ = engine::attachUiRenderer(engine.system<engine::RenderSystem>(), *ui_);
    engine::forwardWindowEvents(*window_, *ui_);
}

int WindowedRun::begin(engine::Engine& engine, std::ostream& err) {
    const Options& o = options_;
    const int fps = window_->targetFrameRate();
    dt_ = o.dtGiven ? o.dt : 1.0f / static_cast<float>(fps > 0 ? fps : 90);
    frame_ = 0;
    if (!o.record.empty()) {
        std::string error;
        if (!startRecording(engine, o.record, o.dtGiven, error)) {
            err << "volantis: --record " << error << '\n';
            return 1;
        }
    }
    return 0;
}

bool WindowedRun::step(engine::Engine& engine, const std::atomic<bool>& stop, std::ostream& err,
                       Autoplay* autoplay) {
    const Options& o = options_;
    if (stop || engine.quitRequested() || (o.frames && frame_ >= *o.frames)) return false;
    if (!window_->pollEvents()) return false;
    // The player's frame cap decides on the desktop (DesktopSettings), whatever a scene asks for.
    desktopEvents(engine);
    engine::DesktopDisplay::of(engine).tick(dt_);
    feed_->beforeFrame(engine, dt_);
    followTouchLayout(engine);
    engine.frame(dt_);
    if (autoplay) autoplay->afterFrame(engine);
    if (screenshotAsked_) {
        screenshotAsked_ = false;
        takeScreenshot(engine);
    }
    if (recorder_) recordFrame(dt_, false);
    // The frame is captured: what only the screen shows goes over it now.
    if (ui_) ui_->drawScreenOnly();
    if (recordToggleAsked_) {
        recordToggleAsked_ = false;
        std::string error;
        if (recorder_ ? !stopRecording(engine, error)
                      : !startRecording(engine, userFolder("VIDEOS", "Videos"), false, error)) {
            engine::Log::line("Video: " + error);
            engine::DesktopDisplay::of(engine).showNote("The video could not be recorded (see the log)");
        }
    }
    const bool last = o.frames && frame_ + 1 == *o.frames;
    if (last && !o.screenshot.empty() &&
        !engine.system<engine::RenderSystem>().saveScreenshot(o.screenshot)) {
        err << "volantis: --screenshot " << o.screenshot << ": the frame could not be saved\n";
        status_ = 1;
        return false;
    }
    sdlInput_->applyCursor(window_->sdlWindow());
    const float real = window_->swap();
    if (!o.dtGiven) dt_ = std::min(real, MaxRealFrameTime);
    ++frame_;
    return true;
}

int WindowedRun::end(engine::Engine& engine, std::ostream& err) {
    const Options& o = options_;
    if (status_) return status_;
    if (recorder_) {
        std::string error;
        if (!stopRecording(engine, error)) {
            err << "volantis: --record " << error << '\n';
            return 1;
        }
    }
    if (!o.screenshot.empty() && o.frames && frame_ < *o.frames) {
        err << "volantis: --screenshot " << o.screenshot << ": the run ended after " << frame_ << " of "
            << *o.frames << " frames, so nothing was saved\n";
        return 1;
    }
    return 0;
}

void WindowedRun::loadGamepadMappings() {
    const auto file = engine::userFile("XDG_CONFIG_HOME", ".config", "gamecontrollerdb.txt");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
        engine::Log::line("Gamepads: " + file.string() + " not loaded (" + SDL_GetError() + ")");
    else
        engine::Log::line("Gamepads: " + std::to_string(added) + " mappings loaded from " + file.string());
}

void WindowedRun::applySettings(engine::Engine& engine, const engine::DesktopSettings& s, bool save) {
    if (window_->fullscreen() != s.fullscreen) window_->setFullscreen(s.fullscreen);
    if (window_->vsync() != s.vsync) window_->setVsync(s.vsync);
    if (window_->targetFrameRate() != s.frameCap) window_->setTargetFrameRate(s.frameCap);
    if (renderer_) renderer_->setSceneScale(static_cast<float>(s.renderScale) / 100.0f);
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->sdlWindow()), &dpi, nullptr, nullptr) != 0)
        dpi = 0.0f;
    engine::Screen::setUiScale(s.uiScaleFor(dpi));
    settings_ = s;
    // The master volume and the focus mute act on the backend; music and effects are the mixer's buses, kept
    // in the profile too so that every scene starts with them.
    const engine::AudioVolumes buses{1.0f, static_cast<float>(s.musicVolume) / 100.0f,
                                     static_cast<float>(s.effectsVolume) / 100.0f};
    auto& sound = engine::AudioSystem::of(engine);
    if (sound.volumes() != buses) {
        sound.setVolumes(buses);
        engine::AudioSystem::writeVolumes(engine::profileStore(engine), buses);
    }
    if (audio_)
        audio_->setScale(static_cast<float>(s.masterVolume) / 100.0f *
                         (!focused_ && s.muteOnFocusLoss ? 0.0f : 1.0f));
    if (save) saveSettings();
}

void WindowedRun::saveSettings() {
    if (settings_ == savedSettings_) return;
    std::string error;
    if (settingsFile_.save(settings_, error))
        savedSettings_ = settings_;
    else
        engine::Log::line("Desktop settings not saved: " + error);
}

void WindowedRun::desktopEvents(engine::Engine& engine) {
    auto& display = engine::DesktopDisplay::of(engine);
    bool changed = false;
    for (const SDL_Event& e : window_->events()) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) desktopKey(e.key.keysym.sym);
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) changed = true;
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            if (settings_.pauseOnFocusLoss && engine.time().timeScale() > 0.0f) {
                focusPaused_ = true;
                focusPausedScale_ = engine.time().timeScale();
                engine.time().setTimeScale(0.0f);
            }
            changed = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            // Only a pause of ours is lifted: a menu that paused meanwhile keeps its pause.
            if (focusPaused_ && engine.time().timeScale() == 0.0f)
                engine.time().setTimeScale(focusPausedScale_);
            focusPaused_ = false;
            changed = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: changed = true; break;
        default: break;
        }
    }
    if (!changed) return;
    engine::DesktopSettings s = settings_;
    s.fullscreen = window_->fullscreen();
    // The windowed size and place are remembered, not the fullscreen ones.
    if (!s.fullscreen && !(SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_MAXIMIZED)) {
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
        SDL_GetWindowPosition(window_->sdlWindow(), &x, &y);
        if (w >= 320 && h >= 240) {
            s.windowWidth = w;
            s.windowHeight = h;
        }
        s.windowX = x;
        s.windowY = y;
    }
    display.attach(s, [this, &engine](const engine::DesktopSettings& c) { applySettings(engine, c, true); });
    applySettings(engine, s, false); // saved once, at the end of the run, not on every pixel of a drag
}

void WindowedRun::desktopKey(SDL_Keycode key) {
#ifdef __EMSCRIPTEN__ // a browser page has no folder to save pictures and videos in
    (void)key;
    return;
#endif
    if (key == SDLK_F12) screenshotAsked_ = true;
    if (key == SDLK_F9) recordToggleAsked_ = true;
}

void WindowedRun::takeScreenshot(engine::Engine& engine) {
    const auto folder = userFolder("PICTURES", "Pictures");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto file = timestampedFile(folder, "png");
    // The frame just drawn, HUD included; the render system logs why when it cannot be saved.
    const bool saved = engine.system<engine::RenderSystem>().saveScreenshot(file);
    if (saved) engine::Log::line("Screenshot saved to " + file.string());
    engine::DesktopDisplay::of(engine).showNote(saved ? "Screenshot saved to " + file.string()
                                                      : "The screenshot could not be saved (see the log)");
}

// `file` is the video's file, or a folder to put a timestamped one in (F9).
bool WindowedRun::startRecording(engine::Engine& engine, const std::filesystem::path& where, bool offline,
                                 std::string& error) {
    std::error_code ec;
    std::filesystem::path file = where;
    if (std::filesystem::is_directory(where, ec) || where == userFolder("VIDEOS", "Videos")) {
        std::filesystem::create_directories(where, ec);
        file = timestampedFile(where, "mp4");
    }
    engine::VideoRecorder::Config config;
    config.file = file;
    config.width = window_->drawableWidth();
    config.height = window_->drawableHeight();
    config.fps = settings_.videoFps;
    config.waitWhenFull = offline;
    recorder_ = engine::VideoRecorder::start(config, error);
    if (!recorder_) return false;
    recordedSeconds_ = 0.0;
    videoFramesDue_ = 0;
    soundFramesDone_ = 0;
    copiesPending_.clear();
    if (audio_) audio_->startRecording(config.sampleRate);
    engine::DesktopDisplay::of(engine).setRecording(true);
    engine::Log::line("Video: recording " + file.string());
    return true;
}

// Called after each frame is drawn. The picture is copied on the GPU now and read a frame later (no wait for
// the copy); each picture fills as many video frames as the game time it stood for, so a game running
// faster than the video skips pictures and a slower one repeats them.
void WindowedRun::recordFrame(float dt, bool last) {
    const int fps = recorder_->config().fps;
    const int rate = recorder_->config().sampleRate;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!last) {
        recordedSeconds_ += dt;
        const auto due = static_cast<long long>(std::llround(recordedSeconds_ * fps));
        copiesPending_.push_back(static_cast<int>(due - videoFramesDue_));
        videoFramesDue_ = due;
        const auto sound = static_cast<long long>(std::llround(recordedSeconds_ * rate));
        std::vector<float> stereo;
        if (audio_)
            audio_->mixRecording(static_cast<int>(sound - soundFramesDone_), stereo);
        else
            stereo.assign(static_cast<std::size_t>(sound - soundFramesDone_) * 2, 0.0f);
        soundFramesDone_ = sound;
        recorder_->addSound(stereo);
    }
    if (!renderer_ || !renderer_->readPixelsAsync(!last, w, h, rgba) || copiesPending_.empty()) return;
    const int copies = copiesPending_.front();
    copiesPending_.erase(copiesPending_.begin());
    for (int i = 0; i < copies; ++i) recorder_->addFrame(i + 1 < copies ? rgba : std::move(rgba), w, h);
}

bool WindowedRun::stopRecording(engine::Engine& engine, std::string& error) {
    recordFrame(0.0f, true); // the last picture still being copied
    if (audio_) audio_->stopRecording();
    engine::DesktopDisplay::of(engine).setRecording(false);
    const auto file = recorder_->config().file;
    const bool ok = recorder_->finish(error);
    const long long frames = recorder_->framesWritten();
    const long long dropped = recorder_->framesDropped();
    recorder_.reset();
    if (!ok) return false;
    engine::Log::line(
        "Video saved to " + file.string() + " (" + std::to_string(frames) + " frames" +
        (dropped > 0 ? ", " + std::to_string(dropped) + " dropped: the encoder fell behind" : "") + ")");
    engine::DesktopDisplay::of(engine).showNote("Video saved to " + file.string());
    return true;
}

void WindowedRun::detach(engine::Engine& engine) {
    saveSettings();
    // GL objects go while the context is still current; sound stops before the device closes.
    auto& render = engine.system<engine::RenderSystem>();
    if (uiDrawer_) render.removeOverlayDrawer(uiDrawer_);
    uiDrawer_ = 0;
    ui_.reset();
    render.setBackend(nullptr);
    renderer_ = nullptr;
    engine.system<engine::AudioSystem>().setBackend(nullptr);
    audio_ = nullptr;
}

} // namespace app
