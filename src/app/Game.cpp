#include "app/Game.h"

#include "ads/AdPromos.h"
#include "app/Autoplay.h"
#include "app/InputFeed.h"
#include "app/LoggedStream.h"
#include "app/PrefsCommand.h"
#include "app/SaveNotice.h"
#include "app/TimeServerCommand.h"
#include "app/WindowedRun.h"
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
#include "platform/net/CurlHttpClient.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Services.h"
#include "platform/ui/UiSystem.h"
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

std::atomic<bool> stopRequested{false};

void onStopSignal(int) { stopRequested = true; }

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
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", &local);
    return std::string("Volantis ") + VOLANTIS_VERSION + " started " + when + ": " +
           (o.commandLine.empty() ? "volantis" : o.commandLine);
}

// The log used to sit beside the profile: what is there is moved to the front of the log's new home once.
void openLog(const std::filesystem::path& oldPlace, const std::filesystem::path& file) {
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
    engine::Log::setFile(file);
}

} // namespace

void registerAllTypes() { registerGameTypes(); }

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

void addEngineSystems(engine::Engine& eng, bool headless) {
    engine::Input::of(eng);
    eng.system<engine::UiSystem>();
    eng.system<engine::AudioSystem>();
    auto& render = eng.system<engine::RenderSystem>();
    if (headless)
        render.setBackend(
            std::make_unique<engine::NullRenderBackend>(engine::NullRenderBackend::Keep::Nothing));
}

int runProgram(const Options& o, std::ostream& out, std::ostream& terminalErr) {
    if (o.help) {
        out << usageText();
        return 0;
    }
    if (o.version) {
        out << "volantis " << VOLANTIS_VERSION << '\n';
        return 0;
    }
    // The local world-time server is a program of its own: it runs before the game's log is opened.
    if (o.timeServerCommand) return runTimeServer(o.timeServerArgs, out, terminalErr);

    const std::filesystem::path profileFile =
        o.profile.empty() ? engine::PrefStore::defaultFile() : std::filesystem::path(o.profile);
    openLog(profileFile.parent_path() / "volantis.log", stateFolder() / "volantis.log");
    // A prefs command answers on stdout and fails in one line of its own; the log goes to its file only.
    if (o.prefsCommand) engine::Log::setStderr(false);
    engine::Log::fileLine(startLine(o));
    LoggedStream err(terminalErr); // errors on stderr go to the log too
    if (const auto report = engine::CrashReport::takeUnmentioned(stateFolder()); !report.empty())
        engine::Log::line("The last run crashed; its report is " + report.string());
    std::unique_ptr<engine::PrefStore> prefs;
    try {
        prefs = std::make_unique<engine::PrefStore>(profileFile);
    } catch (const std::exception& e) {
        err << "volantis: " << e.what() << '\n';
        return 1;
    }
    if (o.prefsCommand) return runPrefsCommand(*prefs, o.prefsArgs, out, err);

    // The window comes first: its GL context must outlive the engine's renderer. A headless run that
    // records draws into a hidden window on the offscreen driver, at its fixed frame time.
    std::unique_ptr<WindowedRun> windowed;
    const bool offscreen = o.headless && !o.record.empty();
    if (offscreen) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!o.headless && !WindowedRun::displayAvailable()) {
        err << "volantis: " << WindowedRun::noDisplayMessage() << '\n';
        return 2;
    }
    if (!o.headless || offscreen) {
        std::string error;
        Options windowOptions = o;
        windowOptions.dtGiven = windowOptions.dtGiven || offscreen;
        windowed = WindowedRun::open(windowOptions, error);
        if (!windowed && error == WindowedRun::noDisplayMessage()) {
            err << "volantis: " << error << '\n';
            return 2;
        }
        if (!windowed) {
            err << "volantis: " << error << "; run it with --headless to play without one\n";
            return 1;
        }
    }

    registerAllTypes();
    engine::EngineConfig config;
    config.seed = o.seed;
    engine::Engine eng(config);
    addEngineSystems(eng, o.headless && !offscreen);
    // The real network and the desktop's notifications (tests keep the engine's offline defaults).
    auto& services = engine::Services::of(eng);
    services.setHttp(std::make_unique<engine::CurlHttpClient>());
    services.setNotifications(engine::DesktopNotifications::connect());
    configureBuiltInAds(eng);
    eng.setPrefs(prefs.get());
    const auto dataRoot = findDataRoot();
    engine::installDataLoaders(eng, dataRoot);
    InputFeed feed(dataRoot, engine::ControlsFile::defaultPath());
    if (!o.inputFile.empty()) {
        std::string error;
        if (!feed.loadReplay(o.inputFile, error)) {
            err << "volantis: --input " << error << '\n';
            return 2;
        }
    }
    if (o.mode) prefs->setInt(profile::keys::GameMode, *o.mode);
    std::optional<Autoplay> autoplay;
    if (o.autoplay) autoplay.emplace(!o.headless);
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
    SaveNotice::install(eng);

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    if (windowed) {
        std::string error;
        if (!windowed->attach(eng, feed, error)) {
            err << "volantis: " << error << '\n';
            return 1;
        }
        const int status = windowed->run(eng, stopRequested, err, autoplay ? &*autoplay : nullptr);
        windowed->detach(eng);
        if (status != 0) return status;
    } else {
        for (long long frame = 0; !stopRequested && (!o.frames || frame < *o.frames); ++frame) {
            feed.beforeFrame(eng, o.dt);
            eng.frame(o.dt);
            if (autoplay) {
                autoplay->afterFrame(eng);
                if (autoplay->finished()) break;
            }
        }
    }

    if (autoplay) out << autoplay->summary() << '\n';
    if (o.inspect) out << engine::inspectScene(eng.activeScene());
    if (!o.dumps.empty()) {
        nlohmann::json doc = nlohmann::json::object();
        bool missing = false;
        for (const auto& path : o.dumps) {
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
        if (missing) return 1;
    }
    prefs->flush();
    return 0;
}

} // namespace app
