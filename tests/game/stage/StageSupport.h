#pragma once

// A stage scene read from the game's data files, live, with an in-memory profile.

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "stage/VolantisGame.h"

#include <string>

namespace stagetest {

inline constexpr float Frame = 0.02f;

struct LoadedStage {
    // Declared before the engine, which still reaches the profile while it shuts down.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::LogCapture log;
    engine::Engine engine;

    explicit LoadedStage(const std::string& scene) {
        app::registerAllTypes();
        engine.setPrefs(&store);
        VolantisKit::VolantisGame::gameManager = nullptr;
        VolantisKit::VolantisGame::gameUI = nullptr;
        VolantisKit::VolantisGame::playerController = nullptr;
        engine::installDataLoaders(engine, app::findDataRoot());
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
};

} // namespace stagetest
