/*
 * Turns the argument list into an Options value or a one-line error, and holds the help text. A
 * single pass goes from left to right: each option writes its own field, a repeated option
 * overwrites the earlier value (--dump adds to a list instead), and the first bad argument ends
 * the pass. The words prefs and timeserver switch the rest of the pass to collecting arguments
 * unread. Rules that join several options are checked after the loop, so the order in which those
 * were typed does not matter.
 */
#include "app/CommandLine.h"

#include "platform/core/WholeNumber.h"

#include <cmath>
#include <sstream>

namespace app {
namespace {

constexpr float MinFrameTime = 0.0001f;

// The whole text has to be the number: "0.02" passes, while "0.02s" and "0.02 " leave characters
// unread and fail, as does empty text. `out` is written only on success. The range is the caller's
// to check.
bool parseSeconds(const std::string& text, float& out) {
    std::istringstream in(text);
    // The classic locale keeps the decimal sign a point whatever the global locale is.
    in.imbue(std::locale::classic());
    double v = 0.0;
    in >> v;
    if (!in || !in.eof() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

} // namespace

// The defaults quoted here are typed by hand. A change to Options (Menu, 1/90 s) or to the
// branches of parseCommandLine has to be repeated in this text.
std::string usageText() {
    return "Usage: volantis [options]\n"
           "       volantis [--profile PATH] prefs list | get KEY | set KEY int|float|string VALUE | delete "
           "KEY | "
           "reset\n"
           "       volantis timeserver [--port N] [--offset +HH:MM]\n"
           "\n"
           "Options:\n"
           "  --headless           run without a window: null backends, fixed frame time\n"
           "  --scene NAME         start in the scene data/scenes/NAME.json (default: Menu)\n"
           "  --scene-file PATH    start in the scene read from PATH\n"
           "  --frames N           stop after N frames\n"
           "  --dt SECONDS         fixed frame time (default: 1/90 s headless, the real one in a window)\n"
           "  --screenshot FILE    with --frames N in a window: save the last frame as a PNG\n"
           "  --record FILE        record the run's frames and sound as an MP4 video (headless too)\n"
           "  --input FILE         replay touches, keys and acceleration from FILE, frame by frame\n"
           "  --seed N             seed of the random generator\n"
           "  --autoplay           the game's pilot flies the player's aircraft; prints a summary at the "
           "end\n"
           "  --mode MODE          story or deathmatch: the stage mode, kept in the profile as the menu "
           "does\n"
           "  --profile PATH       profile file (default: $XDG_DATA_HOME/volantis/profile.sqlite3)\n"
           "  --dump OBJECT_PATH   after the run, print that object's components as JSON (repeatable)\n"
           "  --inspect            after the run, print the scene tree with components\n"
           "  --schema             print every component type with its fields as JSON\n"
           "  --write-field-reference FILE  rewrite the field reference in FILE (data/README.md)\n"
           "  --help               show this help\n"
           "  --version            show the version\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of the result with the error set. Its options hold whatever was read before
    // the fault, so a caller has to look at `error` before using them.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves `i` past it: `--scene
        // --headless` asks for a scene called "--headless". With nothing left it returns false and
        // `v` stays empty, which is why the messages then say (got "").
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // These two tests come first so that later words are not read as game options: `prefs
        // --help` puts "--help" into prefsArgs.
        if (o.prefsCommand) {
            o.prefsArgs.push_back(a);
        } else if (o.timeServerCommand) {
            o.timeServerArgs.push_back(a);
        } else if (a == "timeserver" && i == 0) {
            o.timeServerCommand = true;
        } else if (a == "prefs") {
            // Accepted after other options, unlike timeserver, so that --profile PATH can stand
            // before it.
            o.prefsCommand = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--mode") {
            if (!value(v) || (v != "story" && v != "deathmatch"))
                return fail("--mode needs story or deathmatch (got \"" + v + "\")");
            // Deathmatch is a stored 0, different from no --mode at all, so test the optional for
            // presence and not the number.
            o.mode = v == "story" ? 1 : 0;
        } else if (a == "--schema") {
            o.schema = true;
        } else if (a == "--write-field-reference") {
            if (!value(v) || v.empty()) return fail("--write-field-reference needs a file path");
            o.fieldReferenceFile = v;
        } else if (a == "--inspect") {
            o.inspect = true;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--scene-file") {
            if (!value(v) || v.empty()) return fail("--scene-file needs a file path");
            o.sceneFile = v;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !engine::parseWholeNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, 0 or more (got \"" + v + "\")");
            // 0 counts as given: a headless run then stops before its first frame.
            o.frames = n;
        } else if (a == "--dt") {
            float dt = 0.0f;
            // Below a ten-thousandth of a second a frame moves nothing and a run never ends.
            if (!value(v) || !parseSeconds(v, dt) || !(dt >= MinFrameTime) || dt > 1.0f)
                return fail("--dt needs a frame time in seconds, from 0.0001 to 1 (got \"" + v + "\")");
            o.dt = dt;
            // Kept apart from the value, since `dt` holds a usable default even when the option is
            // absent.
            o.dtGiven = true;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!value(v) || !engine::parseWholeNumber(v, s))
                return fail("--seed needs a whole number, 0 or more (got \"" + v + "\")");
            o.seed = s;
            o.seedGiven = true;
        } else if (a == "--profile") {
            if (!value(v) || v.empty()) return fail("--profile needs a file path");
            o.profile = v;
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return fail("--record needs a video file path");
            o.record = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a PNG file path");
            o.screenshot = v;
        } else if (a == "--input") {
            if (!value(v) || v.empty()) return fail("--input needs a replay file path");
            o.inputFile = v;
        } else if (a == "--dump") {
            // The empty test has to come before front(), which is undefined on an empty string.
            if (!value(v) || v.empty() || v.front() != '/')
                return fail("--dump needs an object path such as /Plane1 (got \"" + v + "\")");
            o.dumps.push_back(v);
        } else {
            return fail("unknown option \"" + a + "\" (see volantis --help)");
        }
    }
    // `frames` and `mode` are tested for presence, so `--frames 0 prefs list` is refused too.
    if (o.prefsCommand && (!o.dumps.empty() || o.inspect || o.frames || o.headless || !o.screenshot.empty() ||
                           !o.inputFile.empty() || o.autoplay || o.mode))
        return fail("prefs takes no run options; put only --profile before it");
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot needs a window; a --headless run draws nothing to save");
    // Presence is tested before the value is read. With --frames 0 there would be no last frame to
    // save.
    if (!o.screenshot.empty() && (!o.frames || *o.frames < 1))
        return fail("--screenshot needs --frames N (N at least 1): the last frame is the one saved");
    return r;
}

} // namespace app
