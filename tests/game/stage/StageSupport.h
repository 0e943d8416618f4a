#pragma once

// A scene (a stage, a menu, a world preview) read from the game's data files, live, with an in-memory
// profile.

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "stage/VolantisGame.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace stagetest {

inline constexpr float Frame = 0.02f;

// A copy of the game's data with one scene taken out, for the paths that must survive a missing scene.
class DataWithout {
public:
    explicit DataWithout(const std::string& scene)
        : root_(std::filesystem::temp_directory_path() /
                ("volantis-data-" + std::to_string(::getpid()) + "-" + std::to_string(next()++))) {
        std::filesystem::remove_all(root_);
        std::filesystem::copy(app::findDataRoot(), root_, std::filesystem::copy_options::recursive);
        std::filesystem::remove(root_ / "scenes" / (scene + ".json"));
    }
    ~DataWithout() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    DataWithout(const DataWithout&) = delete;
    DataWithout& operator=(const DataWithout&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    static int& next() {
        static int n = 0;
        return n;
    }
    std::filesystem::path root_;
};

struct LoadedStage {
    // Declared before the engine, which still reaches the profile while it shuts down.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::LogCapture log;
    engine::Engine engine;

    // No scene yet: the profile can be set up before `engine.scenes().load(...)`.
    LoadedStage() { prepare(app::findDataRoot()); }
    explicit LoadedStage(const std::string& scene) : LoadedStage(scene, app::findDataRoot()) {}
    LoadedStage(const std::string& scene, const std::filesystem::path& dataRoot) {
        prepare(dataRoot);
        engine.scenes().load(scene);
    }

    engine::Scene& scene() { return engine.activeScene(); }
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(Frame);
    }
    // A data error or a failed scene change in the log.
    bool logMentions(const std::string& text) const {
        for (const std::string& line : log.lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    void prepare(const std::filesystem::path& dataRoot) {
        app::registerAllTypes();
        engine.setPrefs(&store);
        VolantisKit::VolantisGame::gameManager = nullptr;
        VolantisKit::VolantisGame::gameUI = nullptr;
        VolantisKit::VolantisGame::playerController = nullptr;
        engine::installDataLoaders(engine, dataRoot);
    }
};

} // namespace stagetest
