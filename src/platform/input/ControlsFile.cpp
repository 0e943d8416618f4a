/*
 * Loads and saves the player's controls as one JSON object. load reads into local copies and hands
 * them to the mapping only once the whole file has been accepted, so a broken file never applies
 * halfway. A rejected file also sets keepBadFile_, which save passes on to saveUserFile, so load
 * has to run before save on the same object for that to work.
 */
#include "platform/input/ControlsFile.h"

#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/core/UserFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;

fs::path ControlsFile::defaultPath() { return userFile("XDG_CONFIG_HOME", ".config", "controls.json"); }

bool ControlsFile::load(InputMapping& mapping) {
    keepBadFile_ = false;
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        Log::line("Controls: no saved controls in " + path_.string() + "; using the defaults");
        return false;
    }
    auto reject = [&](const std::string& why) {
        Log::line(
            oneLine("Controls: " + path_.string() + ": " + why + "; using the defaults (the file is kept)"));
        keepBadFile_ = true;
        return false;
    };
    std::ifstream in(path_, std::ios::binary);
    if (!in) return reject("cannot read the file");
    std::ostringstream text;
    // An empty file leaves the text empty; parse throws on that, so it is rejected as broken
    // rather than treated as missing.
    text << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        // Also a number too large for a double ("1e999"), which the library reports as out of range.
        return reject(std::string("not valid JSON (") + e.what() + ")");
    } catch (const std::exception& e) {
        return reject(std::string("cannot read it (") + e.what() + ")");
    }
    if (!j.is_object()) return reject("expected an object");
    // Starts from the shipped defaults, not the mapping's current state: a file holding only
    // {"mouse":"touch"} changes the mouse mode and puts the default bindings back.
    InputBindings bindings = mapping.defaults().bindings;
    bool mouseFlight = mapping.defaults().mouseFlight;
    try {
        for (const auto& [key, value] : j.items()) {
            if (key == "bindings") {
                bindings.read(value, "bindings");
            } else if (key == "mouse") {
                mouseFlight = mouseFlightNamed(value, "mouse");
            } else if (key != "_comment") {
                // One unknown key, even "Mouse" for "mouse", rejects the whole file, including
                // entries already read.
                throw std::runtime_error("unknown entry \"" + key + "\"");
            }
        }
    } catch (const std::exception& e) {
        // Whatever the bindings' reader throws (a wrong kind of value, no memory) keeps the defaults.
        return reject(e.what());
    }
    mapping.setBindings(std::move(bindings));
    mapping.setMouseFlight(mouseFlight);
    Log::line("Controls: loaded " + path_.string());
    return true;
}

bool ControlsFile::save(const InputMapping& mapping, std::string& error) {
    // This json type sorts its keys, so "bindings" is written before "mouse" whatever the order
    // here.
    nlohmann::json j;
    j["mouse"] = mapping.mouseFlight() ? "flight" : "touch";
    j["bindings"] = mapping.bindings().toJson();
    return saveUserFile(path_, keepBadFile_, "Controls", j.dump(2) + '\n', error);
}

} // namespace engine
