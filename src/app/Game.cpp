#include "app/Game.h"

#include "ads/AdPromos.h"
#include "app/Autoplay.h"
#include "app/InputFeed.h"
#include "app/LoggedStream.h"
#include "app/PrefsCommand.h"
#include "app/SaveNotice.h"
#include "app/SchemaCommand.h"
#include "app/TimeServerCommand.h"
#include "app/WindowedRun.h"
#include "content/SoundsAhead.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CrashReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/UserFile.h"
#include "platform/data/DataError.h"
#include "platform/data/Dump.h"
#include "platform/data/SceneFile.h"
#include "platform/input/ControlsFile.h"
#include "platform/input/Input.h"
#ifdef __EMSCRIPTEN__
#include "platform/net/WebHttpClient.h"
#include "platform/services/WebNotifications.h"
#else
#include "platform/net/CurlHttpClient.h"
#endif
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/ProfileGuard.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Services.h"
#include "platform/ui/UiSystem.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace app {
namespace {

// Written by the signal handler and polled by the frame loops; an atomic because a handler can
// interrupt the program at any point.
std::atomic<bool> stopRequested{false};

// Does nothing but set the flag, since very little may be done inside a signal handler.
void onStopSignal(int) { stopRequested = true; }

// Follows the Linux link to the running program. On failure the path is empty, and the places
// findDataRoot builds from it are then relative to the working directory.
std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// "Volantis 0.1.0 started 2026-12-24 15:40:01 +0000: volantis --scene Sandbox"
std::string startLine(const Options& o) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[40];
    // The text takes 25 characters, such as "2026-12-24 15:40:01 +0000", so it fits the buffer
    // with its closing zero.
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", &local);
    return std::string("Volantis ") + VOLANTIS_VERSION + " started " + when + ": " +
           (o.commandLine.empty() ? "volantis" : o.commandLine);
}

// Moves the log from where older versions kept it to the front of its new file.
void moveOldLog(const std::filesystem::path& oldPlace, const std::filesystem::path& file) {
    std::error_code ec;
    if (oldPlace != file && std::filesystem::is_regular_file(oldPlace, ec)) {
        std::filesystem::create_directories(file.parent_path(), ec);
        const auto merged = file.string() + ".moving";
        {
            std::ofstream out(merged, std::ios::trunc | std::ios::binary);
            out << std::ifstream(oldPlace, std::ios::binary).rdbuf();
            if (std::ifstream newer(file, std::ios::binary); newer && newer.peek() != EOF) out << newer.rdbuf();
            out.flush();
            if (out) std::filesystem::rename(merged, file, ec);
        }
        if (!ec) std::filesystem::remove(oldPlace, ec);
        std::filesystem::remove(merged, ec);
    }
}

} // namespace

void registerAllTypes() { registerGameTypes(); }

// The first match wins: the environment variable, data beside the program, the installed share
// directory, then the path set at build time. For a program in /opt/volantis/bin the middle two
// are /opt/volantis/bin/data and /opt/volantis/bin/../share/volantis/data. The variable is taken
// without looking for a scenes directory in it, and an empty one counts as unset.
std::filesystem::path findDataRoot() {
    if (const char* env = std::getenv("VOLANTIS_DATA_DIR"); env && *env) return env;
    const auto dir = executableDir();
    for (auto candidate : {dir / "data", dir / ".." / "share" / "volantis" / "data"})
        if (std::filesystem::is_directory(candidate / "scenes")) return candidate;
    return VOLANTIS_SOURCE_DATA_DIR;
}

std::filesystem::path stateFolder() {
    return engine::userFile("XDG_STATE_HOME", ".local/state", "volantis.log").parent_path();
}

// Only a headless run gets its render backend here. That backend is told to keep nothing, so a
// long run does not pile up drawing records.
void addEngineSystems(engine::Engine& eng, bool headless) {
    engine::Input::of(eng);
    eng.system<engine::UiSystem>();
    eng.system<engine::AudioSystem>();
    auto& render = eng.system<engine::RenderSystem>();
    if (headless)
        render.setBackend(
            std::make_unique<engine::NullRenderBackend>(engine::NullRenderBackend::Keep::Nothing));
}

namespace {

// --help, --version and the time server answer without the game: the status, or nothing to go on.
std::optional<int> answerWithoutTheGame(const Options& o, std::ostream& out, std::ostream& terminalErr) {
    if (o.help) {
        out << usageText();
        return 0;
    }
    if (o.version) {
        out << "volantis " << VOLANTIS_VERSION << '\n';
        return 0;
    }
    if (o.schema || !o.fieldReferenceFile.empty()) return runSchemaCommand(o, out, terminalErr);
    // The local world-time server is a program of its own: it runs before the game's log is opened.
    if (o.timeServerCommand) return runTimeServer(o.timeServerArgs, out, terminalErr);
    return std::nullopt;
}

// A file the player pointed the game at that is no profile of ours is left exactly as it is, and no log is
// started beside it: the status (2, or 1 for prefs), or nothing when the file may be opened.
std::optional<int> refuseForeignProfile(const Options& o, const std::filesystem::path& profileFile,
                                        std::ostream& terminalErr) {
    const auto reason =
        engine::foreignProfileReason(profileFile, engine::PrefStore::defaultFile().parent_path());
    if (!reason) return std::nullopt;
    terminalErr << "volantis: " << profileFile.string() << " is not a profile (" << *reason
                << "); it was left as it is: give --profile a profile or a new file name\n";
    return o.prefsCommand ? 1 : 2;
}

// The log is kept in the state folder and starts with the command line. It used to sit beside the profile
// file: what is there is moved to the front of the log's new home, once.
void openLog(const Options& o, const std::filesystem::path& profileFile) {
    moveOldLog(profileFile.parent_path() / "volantis.log", stateFolder() / "volantis.log");
    engine::Log::setFile(stateFolder() / "volantis.log");
    // A prefs command answers on stdout and fails in one line of its own; the log goes to its file only.
    if (o.prefsCommand) engine::Log::setStderr(false);
    engine::Log::fileLine(startLine(o));
}

std::unique_ptr<engine::PrefStore> openProfile(const std::filesystem::path& file, std::ostream& err) {
    try {
        return std::make_unique<engine::PrefStore>(file);
    } catch (const std::exception& e) {
        err << "volantis: " << e.what() << '\n';
        return nullptr;
    }
}

// The window of a windowed run, or the exit status when there is none to be had (2: no display at all).
int openWindow(const Options& o, std::unique_ptr<WindowedRun>& windowed, std::ostream& err) {
    if (!WindowedRun::displayAvailable()) {
        err << "volantis: " << WindowedRun::noDisplayMessage() << '\n';
        return 2;
    }
    std::string error;
    windowed = WindowedRun::open(o, error);
    if (!windowed && error == WindowedRun::noDisplayMessage()) {
        err << "volantis: " << error << '\n';
        return 2;
    }
    if (!windowed) {
        err << "volantis: " << error << "; run it with --headless to play without one\n";
        return 1;
    }
    return 0;
}

// The engine's systems, the real network and the device's notifications (tests keep the engine's offline
// defaults), the built-in ads, the profile and the data files.
void setUpEngine(engine::Engine& eng, bool headless, engine::PrefStore& prefs,
                 const std::filesystem::path& dataRoot) {
    addEngineSystems(eng, headless);
    auto& services = engine::Services::of(eng);
#ifdef __EMSCRIPTEN__
    services.setHttp(std::make_unique<engine::WebHttpClient>());
    services.setNotifications(engine::WebNotifications::connect());
#else
    services.setHttp(std::make_unique<engine::CurlHttpClient>());
    services.setNotifications(engine::DesktopNotifications::connect());
#endif
    configureBuiltInAds(eng);
    eng.setPrefs(&prefs);
    engine::installDataLoaders(eng, dataRoot);
}

// The --input replay, when there is one; 0, or 2 when it cannot be read.
int loadReplay(const Options& o, InputFeed& feed, std::ostream& err) {
    if (o.inputFile.empty()) return 0;
    std::string error;
    if (feed.loadReplay(o.inputFile, error)) return 0;
    err << "volantis: --input " << error << '\n';
    return 2;
}

// The scene of --scene or --scene-file, made active; 0, or 1 with the fault named at its file.
int loadFirstScene(engine::Engine& eng, const Options& o, const std::filesystem::path& dataRoot,
                   std::ostream& err) {
    try {
        if (!o.sceneFile.empty()) {
            const std::filesystem::path file(o.sceneFile);
            eng.scenes().setActive(engine::loadSceneFile(eng, file, file.stem().string()));
        } else {
            eng.scenes().load(o.scene);
        }
    } catch (const engine::DataError& e) {
        err << "volantis: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        // Waking the scene failed (a component's awake threw): named like a data error, at its file.
        const std::filesystem::path file = o.sceneFile.empty() ? dataRoot / "scenes" / (o.scene + ".json")
                                                               : std::filesystem::path(o.sceneFile);
        err << "volantis: " << file.string() << ": " << e.what() << '\n';
        return 1;
    }
    engine::Log::line("Scene " + eng.scenes().activeSceneName() + " loaded");
    return 0;
}

// The objects of --dump as one JSON document; 1 when one of them is not in the scene.
int dumpObjects(engine::Engine& eng, const std::vector<std::string>& paths, std::ostream& out,
                std::ostream& err) {
    nlohmann::json doc = nlohmann::json::object();
    bool missing = false;
    for (const auto& path : paths) {
        engine::SceneObject* obj = eng.activeScene().findIncludingInactive(path);
        if (!obj) {
            err << "volantis: --dump " << path << ": no such object in scene "
                << eng.scenes().activeSceneName() << '\n';
            missing = true;
            doc[path] = nullptr;
            continue;
        }
        doc[path] = engine::dumpObject(*obj);
    }
    out << doc.dump(2) << '\n';
    return missing ? 1 : 0;
}

// What the run leaves on stdout: the autoplay summary, the scene tree, the dumped objects.
int report(engine::Engine& eng, const Options& o, const Autoplay* autoplay, std::ostream& out,
           std::ostream& err) {
    if (autoplay) out << autoplay->summary() << '\n';
    if (o.inspect) out << engine::inspectScene(eng.activeScene());
    return o.dumps.empty() ? 0 : dumpObjects(eng, o.dumps, out, err);
}

} // namespace

// Everything a run keeps from its start to its end, in the order it is made (and so gone in the reverse
// order): the profile, the window (its GL context outlives the engine's renderer), the sounds made ahead, the
// engine, the input feed and the autoplay.
struct GameRun::State {
    State(const Options& options, std::ostream& out, std::ostream& terminalErr)
        : o(options), out(out), err(terminalErr) {}
    Options o;
    std::ostream& out;
    LoggedStream err; // errors on stderr go to the log too
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<WindowedRun> windowed;
    std::optional<content::SoundsAhead> soundsAhead;
    std::optional<engine::Engine> eng;
    std::optional<InputFeed> feed;
    std::optional<Autoplay> autoplay;
    Autoplay* pilot = nullptr;
    long long frame = 0;   // headless frames run
    bool attached = false; // the window's renderer and input are on the engine
};

GameRun::GameRun(std::unique_ptr<State> state) : s_(std::move(state)) {}

GameRun::~GameRun() {
    if (s_ && s_->attached) s_->windowed->detach(*s_->eng);
}

std::unique_ptr<GameRun> GameRun::start(const Options& o, std::ostream& out, std::ostream& terminalErr,
                                        int& status) {
    status = 0;
    if (const auto answered = answerWithoutTheGame(o, out, terminalErr)) {
        status = *answered;
        return nullptr;
    }

    const std::filesystem::path profileFile =
        o.profile.empty() ? engine::PrefStore::defaultFile() : std::filesystem::path(o.profile);
    if (const auto refused = refuseForeignProfile(o, profileFile, terminalErr)) {
        status = *refused;
        return nullptr;
    }
    openLog(o, profileFile);
    auto s = std::make_unique<State>(o, out, terminalErr);
    std::ostream& err = s->err;
    if (const auto crash = engine::CrashReport::takeUnmentioned(stateFolder()); !crash.empty())
        engine::Log::line("The last run crashed; its report is " + crash.string());
    s->prefs = openProfile(profileFile, err);
    if (!s->prefs) {
        status = 1;
        return nullptr;
    }
    if (o.prefsCommand) {
        status = runPrefsCommand(*s->prefs, o.prefsArgs, out, err);
        return nullptr;
    }

    // The window comes first: its GL context must outlive the engine's renderer. A headless run that
    // records draws into a hidden window on the offscreen driver, at its fixed frame time.
    const bool offscreen = o.headless && !o.record.empty();
    if (offscreen) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Options drawn = o;
        drawn.dtGiven = true;
        if ((status = openWindow(drawn, s->windowed, err))) return nullptr;
    } else if (!o.headless) {
        if ((status = openWindow(o, s->windowed, err))) return nullptr;
    }

    registerAllTypes();
    // Made before the engine and gone after it: the sounds are synthesised while the first scene loads, on a
    // thread of their own where there are threads; the browser build makes each the first time it plays.
#ifndef __EMSCRIPTEN__
    s->soundsAhead.emplace();
#endif
    engine::EngineConfig config;
    config.seed = o.seed;
    engine::Engine& eng = s->eng.emplace(config);
    const auto dataRoot = findDataRoot();
    setUpEngine(eng, o.headless && !offscreen, *s->prefs, dataRoot);
    InputFeed& feed = s->feed.emplace(dataRoot, engine::ControlsFile::defaultPath());
    if ((status = loadReplay(o, feed, err))) return nullptr;
    if (o.mode) profile::set(*s->prefs, profile::keys::GameMode, *o.mode);
    if (o.autoplay) s->pilot = &s->autoplay.emplace(!o.headless);
    if ((status = loadFirstScene(eng, o, dataRoot, err))) return nullptr;
    SaveNotice::install(eng);

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    if (s->windowed) {
        std::string error;
        if (!s->windowed->attach(eng, feed, error)) {
            err << "volantis: " << error << '\n';
            status = 1;
            return nullptr;
        }
        if ((status = s->windowed->begin(eng, err))) {
            s->windowed->detach(eng);
            return nullptr;
        }
        s->attached = true;
    }
    return std::unique_ptr<GameRun>(new GameRun(std::move(s)));
}

bool GameRun::frame() {
    State& s = *s_;
    engine::Engine& eng = *s.eng;
    if (s.windowed) return s.windowed->step(eng, stopRequested, s.err, s.pilot);
    // Headless: frames at the fixed time step until --frames, a stop signal, a quit from the game or the end
    // of the autoplay.
    if (stopRequested || eng.quitRequested() || (s.o.frames && s.frame >= *s.o.frames)) return false;
    s.feed->beforeFrame(eng, s.o.dt);
    eng.frame(s.o.dt);
    ++s.frame;
    if (s.pilot) {
        s.pilot->afterFrame(eng);
        if (s.pilot->finished()) return false;
    }
    return true;
}

int GameRun::finish() {
    State& s = *s_;
    engine::Engine& eng = *s.eng;
    if (s.windowed) {
        const int status = s.windowed->end(eng, s.err);
        s.windowed->detach(eng);
        s.attached = false;
        if (status) return status;
    }
    if (const int status = report(eng, s.o, s.pilot, s.out, s.err)) return status;
    s.prefs->flush();
    return 0;
}

const std::string& GameRun::sceneName() const { return s_->eng->scenes().activeSceneName(); }

int runProgram(const Options& o, std::ostream& out, std::ostream& terminalErr) {
    int status = 0;
    const std::unique_ptr<GameRun> run = GameRun::start(o, out, terminalErr, status);
    if (!run) return status;
    while (run->frame()) {
    }
    return run->finish();
}

} // namespace app
