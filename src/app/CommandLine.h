#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked for on the command line.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string scene = "Menu";
    std::string sceneFile;           // a scene file to run instead of a named scene
    std::optional<long long> frames; // stop after this many frames
    float dt = 1.0f / 90.0f;         // fixed frame time of the headless loop
    bool dtGiven = false;            // --dt fixes the windowed loop's frame time too
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string profile;            // profile file; empty means the default place
    std::vector<std::string> dumps; // object paths to print after the run
    std::string screenshot;         // windowed: PNG of the last frame of a --frames run
    std::string record;             // MP4 video of the run (a headless run draws offscreen for it)
    std::string inputFile;          // replay of touches, keys and acceleration, frame by frame
    bool inspect = false;
    bool autoplay = false;   // the game's own pilot flies the player's aircraft
    std::optional<int> mode; // "GameMode" to write before the scene loads: 1 story, 0 deathmatch
    std::string commandLine; // as typed, for the log's first line (set by main)

    // `volantis prefs ...`
    bool prefsCommand = false;
    std::vector<std::string> prefsArgs;

    // `volantis --schema`, `volantis --write-field-reference FILE`
    bool schema = false;
    std::string fieldReferenceFile;

    // `volantis timeserver ...`
    bool timeServerCommand = false;
    std::vector<std::string> timeServerArgs;
};

struct ParseResult {
    Options options;
    std::string error; // one line; empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

} // namespace app
