#pragma once

#include "app/CommandLine.h"

#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class Engine;
class Window;
} // namespace engine

namespace app {

// The windowed front end: the game window and what draws into it. Opened before the engine is made (the GL
// context has to outlive the renderer the engine owns), then attached to the engine.
//
// One frame of run(): Window::pollEvents (listeners feed the input and UI layers) -> beginUiFrame ->
// Engine::frame (the render system draws through the GL backend; overlay drawers run after onGui) ->
// the screenshot on the last frame -> Window::swap (frame cap; its real frame time is the next dt).
//
// Where later layers plug in: attachInput (SDL events -> engine::Input, through Window::onEvent), attachUi
// (Dear ImGui context and its SDL/GL backends; widgets draw from RenderSystem::addOverlayDrawer) and
// beginUiFrame (the UI's new frame, before the engine runs the frame).
class WindowedRun {
public:
    // The window for these options, or null with one line in `error`.
    static std::unique_ptr<WindowedRun> open(const Options& options, std::string& error);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Installs the GL backend on the engine's render system, then the input and UI hooks. False, with one
    // line in `error`, when the renderer cannot start.
    bool attach(engine::Engine& engine, std::string& error);
    // Runs frames until the window closes, the --frames count is done or `stop` is set; returns the exit
    // status (1 when a requested screenshot was not written).
    int run(engine::Engine& engine, const std::atomic<bool>& stop, std::ostream& err);
    // Puts the null backend back while the GL context is still current.
    void detach(engine::Engine& engine);

    engine::Window& window() { return *window_; }

private:
    explicit WindowedRun(const Options& options);
    void attachInput(engine::Engine& engine);
    void attachUi(engine::Engine& engine);
    void beginUiFrame();

    Options options_;
    std::unique_ptr<engine::Window> window_;
};

} // namespace app
