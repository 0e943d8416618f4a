// The Lonely Island airstrip: the player's aircraft touching down on it lands, with no crash and no damage
// (the scenery's crash is tested with the contact handler).
#include "StageSupport.h"
#include "aircraft/FlightSystem.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

struct TouchDown {
    bool landing;
    int hpLost;
};

// The player's aircraft a metre above the strip, nose a little down, flying along it for a second.
TouchDown touchDown() {
    stagetest::LoadedStage run{"rpgpp_lt_scene_1.7"};
    run.run(2);
    engine::Scene& scene = run.scene();
    engine::SceneObject* strip = scene.findWithTag("Airport");
    EXPECT_NE(strip, nullptr) << "an object tagged Airport";
    engine::SceneObject* plane = scene.find("/Plane1");
    if (!strip || !plane) return {};
    auto* flight = plane->getComponent<VolantisKit::FlightSystem>();
    auto* body = plane->getComponent<engine::RigidBody>();
    const Vector3 centre = strip->transform().position();
    const Vector3 size = strip->transform().localScale();
    const Vector3 start{centre.x, centre.y + 0.5f * size.y + 1.0f, centre.z - 0.4f * size.z};
    const engine::Quaternion noseDown = engine::Quaternion::euler(4.0f, 0.0f, 0.0f);
    plane->transform().setPositionAndRotation(start, noseDown);
    body->setPosition(start);
    body->setRotation(noseDown);
    flight->mainRot = noseDown;
    const int hp = flight->HP;
    run.run(50);
    return {flight->IsLanding, hp - flight->HP};
}

TEST(Airstrip, OnLonelyIslandTheAircraftLandsOnTheStripUnhurt) {
    const TouchDown t = touchDown();
    EXPECT_TRUE(t.landing);
    EXPECT_EQ(t.hpLost, 0) << "landing costs nothing";
}

} // namespace
