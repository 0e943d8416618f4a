#pragma once

// A menu scene with an in-memory profile for the shop, carousel and settings tests: the engine, the store,
// objects with the component under test, and frames to run.

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace menutest {

inline constexpr float Frame = 1.0f / 60.0f;

class MenuFixture : public ::testing::Test {
protected:
    // Declared before the engine, which still reaches the profile while it shuts down.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;

    explicit MenuFixture(const std::string& sceneName = "Menu") {
        engine.setPrefs(&store);
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, sceneName, false));
    }

    engine::Scene& scene() { return engine.activeScene(); }
    engine::SceneObject& make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene().createObject(name, parent);
    }
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(Frame);
    }
    void set(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [k, v] : values) store.setInt(k, v);
    }
    int get(const std::string& key) { return store.getInt(key); }
};

} // namespace menutest
