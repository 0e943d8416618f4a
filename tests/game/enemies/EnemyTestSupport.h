#pragma once

// Shared pieces of the enemy and stage tests: an engine with an in-memory profile and the game's types, a
// live stage scene of a chosen name, scene changes that build empty scenes, and builders for aircraft with
// a pilot, their weapons and targets.

#include "aircraft/FlightSystem.h"
#include "app/Game.h"
#include "enemies/AIController.h"
#include "enemies/AIFinderPool.h"
#include "enemies/Volantis.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "stage/GameManager.h"
#include "stage/VolantisGame.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace enemytest {

// One frame is one physics step at the default step length.
inline constexpr float Frame = 0.02f;

class EnemyFixture {
public:
    // Declared before the engine, which still reaches the profile while it shuts down.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::LogCapture log;
    engine::Engine engine;

    explicit EnemyFixture(const std::string& sceneName = "rpgpp_lt_scene_1.9") {
        app::registerAllTypes();
        engine.setPrefs(&store);
        // A scene change builds an empty scene of that name.
        engine.scenes().setLoader([](engine::Engine& e, const std::string& name) {
            return std::make_unique<engine::Scene>(e, name, false);
        });
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, sceneName, false));
        engine::PhysicsWorld::of(engine).setGravity({0.0f, 0.0f, 0.0f});
        VolantisKit::Volantis::AIPool = nullptr;
        VolantisKit::VolantisGame::gameManager = nullptr;
        VolantisKit::VolantisGame::gameUI = nullptr;
        OrdnexWeaponSystem::WeaponSystem::Pool = nullptr;
        OrdnexWeaponSystem::WeaponSystem::Finder = nullptr;
    }

    engine::Scene& scene() { return engine.activeScene(); }

    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(Frame);
    }

    VolantisKit::AIFinderPool& aiFinder() {
        return scene().createObject("AIManager").addComponent<VolantisKit::AIFinderPool>();
    }

    // An aircraft facing +z at `position` with a body (no gravity), a flight model, a weapon controller
    // and one launcher with plenty of ammunition (a shot shows as one round less).
    VolantisKit::FlightSystem& aircraft(const std::string& name, const std::string& tag,
                                        const engine::Vector3& position) {
        engine::SceneObject& o = scene().createObject(name);
        engine::Scene::Batch batch(scene());
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<engine::RigidBody>().setUseGravity(false);
        auto& flight = o.addComponent<VolantisKit::FlightSystem>();
        o.addComponent<OrdnexWeaponSystem::WeaponController>();
        auto& gun = scene().createObject("Gun", &o).addComponent<OrdnexWeaponSystem::WeaponLauncher>();
        gun.Ammo = 100000;
        gun.FireRate = 0.0f;
        return flight;
    }

    VolantisKit::AIController& pilot(VolantisKit::FlightSystem& flight) {
        return flight.object().addComponent<VolantisKit::AIController>();
    }

    static OrdnexWeaponSystem::WeaponLauncher& gunOf(VolantisKit::FlightSystem& flight) {
        return *flight.object().getComponentInChildren<OrdnexWeaponSystem::WeaponLauncher>();
    }

    engine::SceneObject& target(const std::string& name, const engine::Vector3& position,
                                const std::string& tag = "Player") {
        engine::SceneObject& o = scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        return o;
    }
};

class EnemyTest : public ::testing::Test, public EnemyFixture {};

} // namespace enemytest
