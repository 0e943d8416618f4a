#pragma once

#include <SDL.h>

#include "platform/window/FramePacer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowConfig {
    std::string title = "Volantis";
    int width = 1280;
    int height = 720;
    std::optional<int> x, y; // unset: centred on the display
    bool fullscreen = false; // desktop fullscreen
    bool vsync = true;
    int targetFrameRate = 90; // swap() sleeps the rest of each frame; 0 for no cap
    bool hidden = false;      // no window on screen (offscreen tests, benchmarks)
};

// The game window: SDL2 with an OpenGL 3.3 core context (calls through epoxy). Resizing updates Screen and
// the GL viewport; F11 toggles desktop fullscreen. Works with SDL_VIDEODRIVER=offscreen (no display) and
// under Xvfb.
class Window {
public:
    // The window with its context current, or null when it cannot be made: the one-line reason (naming the
    // SDL error) goes to `error` when given, else to the log.
    static std::unique_ptr<Window> open(const WindowConfig& config = {}, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes this frame's SDL events: handles resize, F11 and quit, hands every event to the listeners and
    // keeps them for events(). Returns false once quit was asked for.
    bool pollEvents();
    const std::vector<SDL_Event>& events() const { return events_; }
    // Called for every event pollEvents() takes, in the order added.
    void onEvent(std::function<void(const SDL_Event&)> listener);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Shows the frame, then waits out the rest of the frame time when a cap is set. Returns the real seconds
    // since the previous swap (the frame time to give the engine).
    float swap();

    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    void setTargetFrameRate(int fps) {
        targetFrameRate_ = fps;
        pacer_ = FramePacer(fps);
    }
    int targetFrameRate() const { return targetFrameRate_; }
    bool vsync() const { return vsync_; }
    // Waits for the display's refresh at each swap (adaptive where the driver has it); false when refused.
    void setVsync(bool on);

    // Drawable size in pixels (can differ from the window size on high-density displays).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    const char* videoDriver() const;

    // For the UI layer's SDL and GL setup.
    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }

private:
    Window() = default;
    void updateSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::vector<SDL_Event> events_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int targetFrameRate_ = 90;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::chrono::steady_clock::time_point lastSwap_;
    FramePacer pacer_{90};
    bool sdlVideoInit_ = false;
};

} // namespace engine
