// The pull-up warning: the time until the present straight path meets fixed scenery, against five seconds.
#include "aircraft/CockpitWarnings.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;

class CockpitWarningsTest : public ::testing::Test {
protected:
    CockpitWarningsTest() {
        engine::PhysicsWorld::of(engine).setGravity({});
        // Flat ground: its top at y = 0.
        engine::SceneObject& ground = engine.activeScene().createObject("Ground");
        ground.transform().setPosition({0, -5, 0});
        ground.addComponent<engine::BoxCollider>().size = {20000, 10, 20000};
    }
    engine::Engine engine;
    const engine::PhysicsWorld& physics() { return engine::PhysicsWorld::of(engine); }

    // A velocity `speed` long diving `dive` degrees below the horizon (negative: climbing).
    static Vector3 diving(float speed, float dive) {
        const float a = dive * 3.14159265f / 180.0f;
        return {0.0f, -std::sin(a) * speed, std::cos(a) * speed};
    }
};

TEST_F(CockpitWarningsTest, TimeToImpactAlongThePresentPath) {
    struct Case {
        float altitude, speed, dive;
        float seconds; // expected; < 0 for never within the look-ahead
        bool warns;
    };
    const Case cases[] = {
        {100, 100, 0, -1, false},   // level: never meets the ground
        {200, 100, 30, 4.0f, true}, // 400 m of path
        {200, 100, 10, -1, false},  // 1152 m: 11.5 s, beyond the 5 s looked at
        {610, 120, 90, -1, false}, // straight down: 5.08 s
        {590, 120, 90, 4.9167f, true},
        {300, 80, -20, -1, false}, // climbing
        {50, 60, 5, -1, false},    // 574 m of path at 60 m/s: 9.6 s
        {20, 60, 20, 0.9746f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitude << " m, " << c.speed << " m/s, dive " << c.dive);
        const float t = CockpitWarnings::timeToImpact(physics(), {0, c.altitude, 0}, diving(c.speed, c.dive), 5.0f);
        if (c.seconds < 0)
            EXPECT_TRUE(std::isinf(t));
        else
            EXPECT_NEAR(t, c.seconds, 0.01f);
        EXPECT_EQ(t < 5.0f, c.warns);
    }
    EXPECT_TRUE(std::isinf(CockpitWarnings::timeToImpact(physics(), {0, 10, 0}, {}, 5.0f))) << "standing still";
}

TEST_F(CockpitWarningsTest, OnlyFixedSceneryCounts) {
    // Another aircraft (a body) in the path is no ground.
    engine::SceneObject& other = engine.activeScene().createObject("Other");
    other.transform().setPosition({0, 100, 100});
    other.addComponent<engine::RigidBody>().setKinematic(true);
    other.addComponent<engine::SphereCollider>().radius = 10.0f;
    const float t = CockpitWarnings::timeToImpact(physics(), {0, 100, 0}, {0, 0, 100}, 5.0f);
    EXPECT_TRUE(std::isinf(t));
}

TEST_F(CockpitWarningsTest, TheWarningSoundsWhileTheAircraftDivesAtTheGroundAndStopsAfterPullingUp) {
    engine::SceneObject& plane = engine.activeScene().createObject("Plane1");
    plane.transform().setPosition({0, 150, 0});
    auto& body = plane.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    engine::SceneObject& alarm = engine.activeScene().createObject("Alarm", &plane);
    engine::SoundSource& sound = alarm.addComponent<engine::SoundSource>();
    CockpitWarnings& w = plane.addComponent<CockpitWarnings>();
    w.PullUpSound = &sound;
    body.setVelocity(diving(100, 30)); // 300 m of path: 3 s
    engine.frame(0.02f);
    EXPECT_TRUE(w.PullUp);
    EXPECT_TRUE(sound.isPlaying());
    body.setVelocity(diving(100, -10));
    for (int i = 0; i < 10; ++i) engine.frame(0.02f);
    EXPECT_TRUE(w.PullUp) << "held a moment after the path clears";
    for (int i = 0; i < 30; ++i) engine.frame(0.02f);
    EXPECT_FALSE(w.PullUp);
    EXPECT_FALSE(sound.isPlaying());
}

} // namespace
