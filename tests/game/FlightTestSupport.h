#pragma once

// A stage scene with a profile, for the flight model tests: the engine, an in-memory profile and helpers to
// put aircraft into the scene and fly frames.

#include "aircraft/FlightSystem.h"
#include "aircraft/FlightView.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace flighttest {

// One frame is one physics step at the default step length.
inline constexpr float Frame = 0.02f;

struct AircraftSetup {
    std::string name = "Plane1";
    std::string tag = "Player";
    bool body = true;
    bool gravity = true;
    engine::Quaternion rotation = engine::Quaternion::identity();
};

class FlightFixture {
public:
    // Declared before the engine, which still reaches the profile while it shuts down.
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;

    explicit FlightFixture(const std::string& sceneName = "rpgpp_lt_scene_1.10") {
        engine.setPrefs(&store);
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, sceneName, false));
        engine::PhysicsWorld::of(engine).setGravity({0.0f, -9.81f, 0.0f});
    }

    engine::Scene& scene() { return engine.activeScene(); }

    VolantisKit::FlightSystem& aircraft(const AircraftSetup& s = {}) {
        engine::SceneObject& o = scene().createObject(s.name);
        o.setTag(s.tag);
        o.transform().setRotation(s.rotation);
        if (s.body) o.addComponent<engine::RigidBody>().setUseGravity(s.gravity);
        return o.addComponent<VolantisKit::FlightSystem>();
    }

    VolantisKit::FlightView& flightCamera() {
        return scene().createObject("FlightCamera").addComponent<VolantisKit::FlightView>();
    }

    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(Frame);
    }
};

// The same, as a GoogleTest fixture.
class FlightTest : public ::testing::Test, public FlightFixture {};

inline engine::RigidBody& bodyOf(VolantisKit::FlightSystem& f) {
    return *f.object().getComponent<engine::RigidBody>();
}

} // namespace flighttest
