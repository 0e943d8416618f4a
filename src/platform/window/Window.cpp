/*
 * Opens an SDL window with an OpenGL context and drives the frame loop around it. The caller
 * alternates pollEvents() and swap(): the first empties SDL's queue into events_ and the
 * listeners, the second presents the picture, waits for the frame cap and measures the frame. Size
 * changes, from events or from setFullscreen(), go through updateSize(), which keeps Screen and
 * the GL viewport in step. The GL calls act on the context that open() made current, so they
 * belong on that thread.
 */
#include "platform/window/Window.h"

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

#include "platform/render/gl/GlApi.h"

#include <thread>

namespace engine {

namespace {

std::string describeFailure(const std::string& what) {
    std::string text = "cannot open a window: " + what + ": " + SDL_GetError();
    // Before video is up, the driver asked for is the one that failed.
    const char* driver =
        SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
    if (driver && *driver) text += std::string(" (video driver ") + driver + ")";
    return text;
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        const std::string text = describeFailure(what);
        if (error)
            *error = text;
        else
            Log::line("Window: " + text);
        return nullptr;
    };

    // Owned from the start, so every early return runs the destructor, which undoes just the steps
    // that succeeded. fail() has copied SDL's error text before that cleanup can change it.
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video start failed");
    w->sdlVideoInit_ = true;

#ifdef __EMSCRIPTEN__
    // WebGL2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes when it creates the window and context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(config.title.c_str(), config.x.value_or(SDL_WINDOWPOS_CENTERED),
                                  config.y.value_or(SDL_WINDOWPOS_CENTERED), config.width, config.height, flags);
    if (!w->window_) return fail("no window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("no OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0)
        return fail("the OpenGL context cannot be made current");

    w->fullscreen_ = config.fullscreen;
    w->targetFrameRate_ = config.targetFrameRate;
    w->pacer_ = FramePacer(config.targetFrameRate);
    // The swap interval and the viewport belong to the current context, so both calls must follow
    // SDL_GL_MakeCurrent.
    w->setVsync(config.vsync);
    w->updateSize();
    // Gives the first swap() a real starting point; otherwise its frame time would count from the
    // clock's epoch.
    w->lastSwap_ = std::chrono::steady_clock::now();
    return w;
}

Window::~Window() {
    // Reverse order of creation: the context needs its window, and the window needs the video
    // subsystem.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::updateSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0)
        SDL_GetWindowSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::setSize(drawableWidth_, drawableHeight_);
    glViewport(0, 0, Screen::width(), Screen::height());
}

bool Window::pollEvents() {
    events_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Quitting does not cut the loop short: the rest of the queue is still delivered.
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSize();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == SDL_GetWindowID(window_))
                quit_ = true;
            break;
        case SDL_KEYDOWN:
            // Key repeats are ignored, or holding F11 would flip the mode back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
            break;
        default: break;
        }
        // Runs after the switch, so a listener to a resize already sees the new size. A listener
        // must not call onEvent(), as growing the vector would invalidate this loop.
        for (const auto& listener : listeners_) listener(e);
        events_.push_back(e);
    }
    return !quit_;
}

void Window::onEvent(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

float Window::swap() {
    SDL_GL_SwapWindow(window_);
    using Clock = std::chrono::steady_clock;
#ifndef __EMSCRIPTEN__ // the browser paces the frames: one a display refresh
    // At a cap of 100 the period is 10 ms: a frame due at 50 ms but ready at 53 does not sleep,
    // and the next is still due at 60.
    if (targetFrameRate_ > 0) std::this_thread::sleep_until(pacer_.frameEnd(Clock::now()));
#endif
    // Read after the sleep, so the returned time includes the wait.
    const auto now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - lastSwap_).count();
    lastSwap_ = now;
    return seconds;
}

void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::line(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
        // fullscreen_ keeps its old value, so the next toggle asks for the same change again.
        return;
    }
    fullscreen_ = fullscreen;
    updateSize();
}

void Window::setVsync(bool on) {
    if (on) {
        // Adaptive sync first (tears rather than stalls on a late frame), then plain sync; when both are
        // refused the frame cap alone paces the loop.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        if (!vsync_) Log::line(std::string("Window: vsync refused (") + SDL_GetError() + "); frame cap only");
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    }
}

const char* Window::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

} // namespace engine
