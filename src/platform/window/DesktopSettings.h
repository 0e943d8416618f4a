#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What a desktop player sets about the window, the picture, the sound and accessibility, kept in
// $XDG_CONFIG_HOME/volantis/desktop.json beside controls.json:
//   { "window": { "width": 1280, "height": 720, "x": 100, "y": 80, "fullscreen": false },
//     "vsync": true, "frameCap": 90, "renderScale": 100, "uiScale": "auto",
//     "volume": { "master": 100, "music": 100, "effects": 100 },
//     "pauseOnFocusLoss": true, "muteOnFocusLoss": true, "colourBlindMarks": false, "videoFps": 30 }
// Every entry may be left out (its default stays). Values outside the choices below are an error.
struct DesktopSettings {
    static constexpr int FrameCaps[] = {60, 90, 120, 0}; // 0: unlimited
    static constexpr int MinRenderScale = 50, MaxRenderScale = 100, RenderScaleStep = 10;
    static constexpr int MinUiScale = 75, MaxUiScale = 200, UiScaleStep = 25; // 0: from the display's DPI

    int windowWidth = 1280;
    int windowHeight = 720;
    std::optional<int> windowX, windowY; // unset: centred
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 90;
    int renderScale = 100; // per cent of the window's pixels the 3D view is drawn at; the HUD stays sharp
    int uiScale = 0;       // per cent; 0 follows the display's DPI
    int masterVolume = 100, musicVolume = 100, effectsVolume = 100; // per cent
    bool pauseOnFocusLoss = true;
    bool muteOnFocusLoss = true;
    bool colourBlindMarks = false; // shapes and icons beside colour-only marks
    int videoFps = 30;             // frames a second of recorded videos: 30 or 60

    bool operator==(const DesktopSettings&) const = default;

    // The UI scale to use (1.0 = 100 %): the chosen one, or from the display's DPI (96 DPI is 100 %,
    // rounded to the nearest step, kept within the range).
    float uiScaleFor(float displayDpi) const;
};

// The file the settings live in. A missing file gives the defaults quietly; a broken one (bad JSON, an
// unknown entry, a value outside its choices) gives the defaults with one log line and is left as it is
// until the next save, which moves it aside to desktop.json.bad.
class DesktopSettingsFile {
public:
    explicit DesktopSettingsFile(std::filesystem::path path) : path_(std::move(path)) {}
    static std::filesystem::path defaultPath();
    const std::filesystem::path& path() const { return path_; }

    DesktopSettings load();
    // False with `error` set when the file could not be written.
    bool save(const DesktopSettings& settings, std::string& error);

private:
    std::filesystem::path path_;
    bool keepBadFile_ = false;
};

} // namespace engine
