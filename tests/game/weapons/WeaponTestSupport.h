#pragma once

// Shared pieces of the weapon tests: an engine with an in-memory profile whose active scene is live, the
// scene's weapon registry, and helpers to build aircraft, launchers and projectile templates in code.

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponSystem.h"
#include "weapons/WeaponSystemManager.h"

#include <gtest/gtest.h>

#include <string>

namespace weapontest {

// One frame is one physics step at the default step length.
inline constexpr float Frame = 0.02f;

class WeaponFixture : public ::testing::Test {
protected:
    // Declared before the engine, which still reaches the profile while it shuts down.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::LogCapture log; // keeps the launchers' warnings out of the test output; tests may read it
    engine::Engine engine;

    WeaponFixture() {
        registerGameTypes(); // copies of templates are made through the type registry
        engine.setPrefs(&store);
        engine::PhysicsWorld::of(engine).setGravity({0.0f, 0.0f, 0.0f});
        OrdnexWeaponSystem::WeaponSystem::Pool = nullptr;
        OrdnexWeaponSystem::WeaponSystem::Finder = nullptr;
    }

    engine::Scene& scene() { return engine.activeScene(); }

    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(Frame);
    }

    // The scene's registry object: a finder, optionally a pool, and the manager that registers them.
    engine::SceneObject& weaponSystem(bool withPool) {
        engine::SceneObject& o = scene().createObject("WeaponSystem");
        engine::Scene::Batch batch(scene());
        o.addComponent<OrdnexWeaponSystem::FinderPool>();
        if (withPool) o.addComponent<OrdnexWeaponSystem::ObjectPoolManager>();
        o.addComponent<OrdnexWeaponSystem::WeaponSystemManager>();
        return o;
    }

    // An aircraft root with a body and no gravity, facing +z.
    engine::SceneObject& aircraft(const std::string& name = "Plane1", const std::string& tag = "Player") {
        engine::SceneObject& o = scene().createObject(name);
        o.setTag(tag);
        o.addComponent<engine::RigidBody>().setUseGravity(false);
        return o;
    }

    OrdnexWeaponSystem::WeaponLauncher& launcher(engine::SceneObject& aircraftRoot, const std::string& name) {
        engine::SceneObject& o = scene().createObject(name, &aircraftRoot);
        return o.addComponent<OrdnexWeaponSystem::WeaponLauncher>();
    }

    // An empty template root; tests add the components they need.
    engine::SceneObject& templ(const std::string& name) { return engine.templates().create(name); }

    engine::SceneObject& target(const std::string& name, const engine::Vector3& position,
                                const std::string& tag = "Enemy") {
        engine::SceneObject& o = scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        return o;
    }

    // Live copies of a template in the scene (named after it), not counting those about to be destroyed.
    int countLive(const std::string& name) const {
        int n = 0;
        for (const auto& o : const_cast<WeaponFixture*>(this)->scene().objects())
            if (o->name() == name && o->activeInHierarchy() && !o->pendingDestroy()) ++n;
        return n;
    }
};

} // namespace weapontest
