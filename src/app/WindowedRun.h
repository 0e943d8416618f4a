#pragma once

#include "app/CommandLine.h"
#include "app/InputFeed.h"
#include "platform/window/DesktopSettings.h"

#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Window;
class SdlInput;
class UiRenderer;
class ScaledAudioBackend;
class VideoRecorder;
class RenderBackend;
} // namespace engine

namespace app {

class Autoplay;

// The windowed front end: the game window and what draws into it. Opened before the engine is made (the GL
// context has to outlive the renderer the engine owns), then attached to the engine.
//
// One frame of step(): Window::pollEvents (listeners feed SDL events to engine::Input, the desktop mapping
// and the UI renderer) -> the input feed (replay, virtual fingers of the mapping) -> Engine::frame (the
// render system draws through the GL backend; the UI renderer draws widgets and the overlay after onGui) ->
// F12's screenshot and the video's copy of the frame -> the screen-only marks (REC, notes) -> the
// --screenshot on the last frame -> the cursor state -> Window::swap (frame cap; its real frame time is
// the next dt). Sound goes to an SDL audio device (a silent one when the machine has none).
class WindowedRun {
public:
    // False when there is no display to show a window on and no video driver was asked for.
    static bool displayAvailable();
    static std::string noDisplayMessage();
    // The window for these options, or null with one line in `error`.
    static std::unique_ptr<WindowedRun> open(const Options& options, std::string& error);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Installs the GL backend on the engine's render system, then the input and UI hooks. False, with one
    // line in `error`, when the renderer cannot start.
    bool attach(engine::Engine& engine, InputFeed& feed, std::string& error);
    // Before the first frame: the frame time, the --record video; the exit status (1 when the video cannot
    // start).
    int begin(engine::Engine& engine, std::ostream& err);
    // One frame (see above); false, running none, once the window has closed, the --frames count is done or
    // `stop` is set, and false after a frame whose requested screenshot was not written. With an autoplay, it
    // sees every frame after the engine ran it.
    bool step(engine::Engine& engine, const std::atomic<bool>& stop, std::ostream& err,
              Autoplay* autoplay = nullptr);
    // After the last frame: the video finished; the exit status (1 when a requested screenshot or the video
    // was not written).
    int end(engine::Engine& engine, std::ostream& err);
    // Puts the null backend back while the GL context is still current.
    void detach(engine::Engine& engine);

    engine::Window& window() { return *window_; }

private:
    explicit WindowedRun(const Options& options);
    void attachInput(engine::Engine& engine);
    void attachUi(engine::Engine& engine);
    void updateInputSize();
    void followTouchLayout(engine::Engine& engine);
    // Applies the desktop settings to the window, the renderer and the sound; saves them when asked.
    void applySettings(engine::Engine& engine, const engine::DesktopSettings& settings, bool save);
    void saveSettings();
    // Focus, F11, F12 and the window's geometry, from this frame's events.
    void desktopEvents(engine::Engine& engine);
    // F9 and F12, pressed or replayed.
    void desktopKey(SDL_Keycode key);
    void takeScreenshot(engine::Engine& engine);
    void loadGamepadMappings();
    // Video: F9 and --record start and stop it; every frame hands over the picture and the sound. A run with
    // a fixed frame time is offline: it waits for the encoder, where live play drops pictures to keep pace.
    bool startRecording(engine::Engine& engine, const std::filesystem::path& file, bool offline,
                        std::string& error);
    void recordFrame(float dt, bool last);
    bool stopRecording(engine::Engine& engine, std::string& error);

    Options options_;
    std::unique_ptr<engine::Window> window_;
    InputFeed* feed_ = nullptr;
    std::unique_ptr<engine::SdlInput> sdlInput_;
    std::unique_ptr<engine::UiRenderer> ui_;
    int uiDrawer_ = 0;
    engine::DesktopSettingsFile settingsFile_{engine::DesktopSettingsFile::defaultPath()};
    engine::DesktopSettings settings_;
    engine::DesktopSettings savedSettings_;
    engine::ScaledAudioBackend* audio_ = nullptr; // owned by the engine's audio system
    engine::RenderBackend* renderer_ = nullptr;   // owned by the engine's render system
    bool focused_ = true;
    bool screenshotAsked_ = false;   // F12: saved after the frame is drawn
    bool recordToggleAsked_ = false; // F9
    std::unique_ptr<engine::VideoRecorder> recorder_;
    double recordedSeconds_ = 0.0;   // game time since the recording started
    long long videoFramesDue_ = 0;   // frames of video the game time so far fills
    long long soundFramesDone_ = 0;  // stereo frames of sound handed over
    std::vector<int> copiesPending_; // video frames each outstanding picture copy is to fill
    float dt_ = 0.0f;                // the next frame's game time
    long long frame_ = 0;            // frames run
    int status_ = 0;                 // set by a frame that failed
    bool focusPaused_ = false;
    float focusPausedScale_ = 1.0f;
};

} // namespace app
