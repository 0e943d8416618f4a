/*
 * Loads the desktop settings from a JSON file, checks them strictly and writes them back. parse()
 * starts from the defaults and overwrites the entries it finds; the first bad one throws, and
 * load() then logs it and returns plain defaults, so one bad entry rejects the whole file. load()
 * also records the failure in keepBadFile_, which save() hands on to saveUserFile(). A new setting
 * needs its name in parse()'s list of known entries, a read there and a line in toJson(), or saved
 * files stop loading or lose it.
 */
#include "platform/window/DesktopSettings.h"

#include "platform/core/Log.h"
#include "platform/core/UserFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// A chosen uiScale is a percentage and wins over the display; 0 means automatic. Then 96 dpi
// counts as 100 percent, so 144 dpi gives 150, which is rounded to the nearest UiScaleStep, held
// within the limits and returned as a factor.
float DesktopSettings::uiScaleFor(float displayDpi) const {
    if (uiScale != 0) return static_cast<float>(uiScale) / 100.0f;
    // Written as a negation so that NaN, like zero and negative values, gives a factor of 1.
    if (!(displayDpi > 0.0f)) return 1.0f;
    const float percent = displayDpi / 96.0f * 100.0f;
    const float stepped = std::round(percent / UiScaleStep) * UiScaleStep;
    return std::clamp(stepped, static_cast<float>(MinUiScale), static_cast<float>(MaxUiScale)) / 100.0f;
}

namespace {

// Refuses entries not in `known`, so a misspelt name is reported instead of silently leaving a
// default in place. `where` is appended to the message and so brings its own leading space.
void onlyKeys(const json& j, std::set<std::string> known, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " is not an object");
    for (const auto& [key, value] : j.items())
        if (!known.contains(key)) throw std::runtime_error("unknown entry \"" + key + "\"" + where);
}

// Accepts lo, lo + step and so on up to hi. Steps count from lo, not from zero: with 30, 60 and
// step 30, 45 fails because 15 is no multiple of 30.
int intIn(const json& j, const char* name, int lo, int hi, int step = 1) {
    // A number written as 30.0 is refused too, since the JSON library reads it as floating point.
    if (!j.is_number_integer())
        throw std::runtime_error(std::string("\"") + name + "\" is not a whole number");
    const int v = j.get<int>();
    if (v < lo || v > hi || (v - lo) % step != 0)
        throw std::runtime_error(std::string("\"") + name + "\" " + std::to_string(v) +
                                 " is not one of its choices");
    return v;
}

// Takes only JSON true and false; 1 or "true" in quotes throws.
bool flag(const json& j, const char* name) {
    if (!j.is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" is not true or false");
    return j.get<bool>();
}

// Missing entries keep their defaults, so a file may hold just a few settings.
DesktopSettings parse(const json& j) {
    DesktopSettings s;
    onlyKeys(j,
             {"window", "vsync", "frameCap", "renderScale", "uiScale", "volume", "pauseOnFocusLoss",
              "muteOnFocusLoss", "colourBlindMarks", "videoFps"},
             "");
    if (j.contains("window")) {
        const json& w = j["window"];
        onlyKeys(w, {"width", "height", "x", "y", "fullscreen"}, " in \"window\"");
        if (w.contains("width")) s.windowWidth = intIn(w["width"], "width", 320, 16384);
        if (w.contains("height")) s.windowHeight = intIn(w["height"], "height", 240, 16384);
        // Negative positions are allowed, as for a screen left of or above the main one.
        if (w.contains("x")) s.windowX = intIn(w["x"], "x", -65536, 65536);
        if (w.contains("y")) s.windowY = intIn(w["y"], "y", -65536, 65536);
        if (w.contains("fullscreen")) s.fullscreen = flag(w["fullscreen"], "fullscreen");
    }
    if (j.contains("vsync")) s.vsync = flag(j["vsync"], "vsync");
    if (j.contains("frameCap")) {
        s.frameCap = intIn(j["frameCap"], "frameCap", 0, 1000);
        // The frame caps follow no step that intIn() could check, so a value within 0 to 1000 must
        // also be in the FrameCaps list.
        if (std::find(std::begin(DesktopSettings::FrameCaps), std::end(DesktopSettings::FrameCaps),
                      s.frameCap) == std::end(DesktopSettings::FrameCaps))
            throw std::runtime_error("\"frameCap\" " + std::to_string(s.frameCap) +
                                     " is not one of its choices");
    }
    if (j.contains("renderScale"))
        s.renderScale = intIn(j["renderScale"], "renderScale", DesktopSettings::MinRenderScale,
                              DesktopSettings::MaxRenderScale, DesktopSettings::RenderScaleStep);
    if (j.contains("uiScale")) {
        // Automatic is stored as 0, and toJson() turns 0 back into "auto".
        if (j["uiScale"] == "auto")
            s.uiScale = 0;
        else
            s.uiScale = intIn(j["uiScale"], "uiScale", DesktopSettings::MinUiScale,
                              DesktopSettings::MaxUiScale, DesktopSettings::UiScaleStep);
    }
    if (j.contains("volume")) {
        const json& v = j["volume"];
        onlyKeys(v, {"master", "music", "effects"}, " in \"volume\"");
        if (v.contains("master")) s.masterVolume = intIn(v["master"], "master", 0, 100);
        if (v.contains("music")) s.musicVolume = intIn(v["music"], "music", 0, 100);
        if (v.contains("effects")) s.effectsVolume = intIn(v["effects"], "effects", 0, 100);
    }
    if (j.contains("pauseOnFocusLoss")) s.pauseOnFocusLoss = flag(j["pauseOnFocusLoss"], "pauseOnFocusLoss");
    if (j.contains("muteOnFocusLoss")) s.muteOnFocusLoss = flag(j["muteOnFocusLoss"], "muteOnFocusLoss");
    if (j.contains("colourBlindMarks")) s.colourBlindMarks = flag(j["colourBlindMarks"], "colourBlindMarks");
    if (j.contains("videoFps")) s.videoFps = intIn(j["videoFps"], "videoFps", 30, 60, 30);
    return s;
}

// Must write only names and values that parse() accepts, or the next load() would reject the file.
json toJson(const DesktopSettings& s) {
    json w = {{"width", s.windowWidth}, {"height", s.windowHeight}, {"fullscreen", s.fullscreen}};
    // A position that was never set is left out, so it is still unset after loading.
    if (s.windowX) w["x"] = *s.windowX;
    if (s.windowY) w["y"] = *s.windowY;
    return {{"window", w},
            {"vsync", s.vsync},
            {"frameCap", s.frameCap},
            {"renderScale", s.renderScale},
            {"uiScale", s.uiScale == 0 ? json("auto") : json(s.uiScale)},
            {"volume", {{"master", s.masterVolume}, {"music", s.musicVolume}, {"effects", s.effectsVolume}}},
            {"pauseOnFocusLoss", s.pauseOnFocusLoss},
            {"muteOnFocusLoss", s.muteOnFocusLoss},
            {"colourBlindMarks", s.colourBlindMarks},
            {"videoFps", s.videoFps}};
}

} // namespace

fs::path DesktopSettingsFile::defaultPath() { return userFile("XDG_CONFIG_HOME", ".config", "desktop.json"); }

DesktopSettings DesktopSettingsFile::load() {
    // Cleared first so that an earlier failed load does not affect this one.
    keepBadFile_ = false;
    std::error_code ec;
    // A missing file is normal and gives the defaults without a log line. With `ec` a failed check
    // does not throw; it counts as no file.
    if (!fs::exists(path_, ec)) return {};
    try {
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw std::runtime_error("cannot be read");
        return parse(json::parse(in));
    } catch (const std::exception& e) {
        // Syntax errors from the JSON library and the checks in parse() both arrive here, as does
        // a file that cannot be opened.
        keepBadFile_ = true;
        Log::line("Desktop settings: " + path_.string() + ": " + e.what() +
                  "; using the defaults (the file is kept)");
        return {};
    }
}

// Passes on the keepBadFile_ state left by load(), and writes the JSON indented by two spaces so
// that it can be edited by hand.
bool DesktopSettingsFile::save(const DesktopSettings& settings, std::string& error) {
    return saveUserFile(path_, keepBadFile_, "Desktop settings", toJson(settings).dump(2) + '\n', error);
}

} // namespace engine
