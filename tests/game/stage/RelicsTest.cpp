// The five relics of a stage, collected by flying through them, in the Desert stage as its data builds it.
#include "StageSupport.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/RelicManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace keys = profile::keys;

// Each test must call load() before anything else: stage is null until then, and relic(),
// manager(), counter() and flyThrough() all go through it unchecked.
class Relics : public ::testing::Test {
protected:
    std::unique_ptr<stagetest::LoadedStage> stage;

    // The stage with some relics of it collected before the flight.
    void load(const std::string& scene, std::initializer_list<int> collected = {}, int stageNumber = 2) {
        // The stage is built first because its store is what the keys go into.
        stage = std::make_unique<stagetest::LoadedStage>(scene);
        for (int n : collected) profile::set(stage->store, keys::relic(stageNumber, n), 1);
        // The count is written beside the flags so that the two agree: {1, 3, 4} sets three flags
        // and a count of 3.
        profile::set(stage->store, keys::relicCount(stageNumber), static_cast<int>(collected.size()));
        stage->engine.scenes().load(scene); // again, now that the profile holds them
        stage->run();
    }
    // Collected relics are inactive, so the lookup has to include inactive objects. The result is
    // dereferenced unchecked, so n must be 1 to 5.
    engine::SceneObject& relic(int n) {
        return *stage->scene().findIncludingInactive("/Relics/Relic" + std::to_string(n));
    }
    // Looked up afresh on each call, since load() loads the scene a second time and a reference
    // kept from before would belong to the earlier one.
    RelicManager& manager() { return *stage->scene().find("/Plane1")->getComponent<RelicManager>(); }
    std::string counter() {
        return stage->scene()
            .findIncludingInactive("/HUD/RelicCounter")
            ->getComponent<engine::Text>()
            ->text();
    }
    // Hands the relic's collider straight to the manager's handler, so the result does not depend
    // on positions or physics; the frame after it runs before the caller reads the counter.
    void flyThrough(int n) {
        manager().onTriggerEnter(*relic(n).getComponent<engine::Collider>());
        stage->run();
    }
};

TEST_F(Relics, CollectedOnesStayGoneAndTheCounterShowsThem) {
    load("rpgpp_lt_scene_1.8", {1, 3, 4});
    EXPECT_EQ(counter(), "Runes 3 / 5");
    EXPECT_FALSE(relic(1).activeSelf());
    EXPECT_TRUE(relic(2).activeSelf());
    EXPECT_FALSE(relic(3).activeSelf());
    EXPECT_FALSE(relic(4).activeSelf());
    EXPECT_TRUE(relic(5).activeSelf());
}

TEST_F(Relics, TheFifthCompletesTheSetWithItsArmour) {
    load("rpgpp_lt_scene_1.8", {1, 2, 3, 4});
    // Starts at 50 so that the 100 expected below can only come from completing this set.
    profile::set(stage->store, keys::RelicsArmor, 50);
    flyThrough(5);
    EXPECT_EQ(profile::get(stage->store, keys::relicCount(2)), 5);
    EXPECT_EQ(profile::get(stage->store, keys::relic(2, 5)), 1);
    EXPECT_EQ(profile::get(stage->store, keys::RelicsArmor), 100);
    EXPECT_EQ(counter(), "");
    EXPECT_TRUE(stage->scene().find("/HUD/RelicsComplete") != nullptr) << "the completion message shows";
}

TEST_F(Relics, TheLastSetCompletedDecidesTheArmour) {
    load("rpgpp_lt_scene_1.9", {1, 2, 3, 4}, 1);
    // Starts above the expected 50: completing stage 1's set replaces the stored value, and
    // neither adds to it nor keeps the larger one.
    profile::set(stage->store, keys::RelicsArmor, 100);
    flyThrough(5);
    EXPECT_EQ(profile::get(stage->store, keys::RelicsArmor), 50);
}

TEST_F(Relics, ACompleteSetShowsAnEmptyCounter) {
    load("rpgpp_lt_scene_1.8", {1, 2, 3, 4, 5});
    EXPECT_EQ(counter(), "");
}

TEST_F(Relics, OneRelicCountsOnceAndLeavesOnContact) {
    load("rpgpp_lt_scene_1.8");
    EXPECT_EQ(counter(), "Runes 0 / 5");
    flyThrough(2);
    EXPECT_EQ(counter(), "Runes 1 / 5");
    // A second contact with the same relic, passed in directly; the count must stay at 1 rather
    // than reach 2.
    manager().onTriggerEnter(*relic(2).getComponent<engine::Collider>());
    EXPECT_EQ(profile::get(stage->store, keys::relicCount(2)), 1);
    EXPECT_EQ(profile::get(stage->store, keys::relic(2, 2)), 1);
}

TEST_F(Relics, TouchingSomethingElseChangesNoRelicKey) {
    load("rpgpp_lt_scene_1.8");
    engine::SceneObject& coin = stage->scene().createObject("Coin");
    // A collider that is none of the five relics; the count and all five flags must still read 0.
    manager().onTriggerEnter(coin.addComponent<engine::SphereCollider>());
    EXPECT_EQ(profile::get(stage->store, keys::relicCount(2)), 0);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(profile::get(stage->store, keys::relic(2, n)), 0);
}

TEST_F(Relics, TheAircraftFlyingIntoARelicTakesIt) {
    load("rpgpp_lt_scene_1.8");
    const engine::SceneObject& plane = *stage->scene().find("/Plane1");
    // Set on the aircraft's path, a second ahead.
    relic(3).transform().setPosition(plane.transform().position() + plane.transform().forward() * 50.0f);
    // Nothing calls the handler here, so the contact has to come from the flight itself. 100
    // frames are two seconds, twice the time the placement allows for.
    stage->run(100);
    EXPECT_EQ(profile::get(stage->store, keys::relic(2, 3)), 1);
    EXPECT_FALSE(relic(3).activeSelf()) << "the relic leaves the scene on its first contact";
}

} // namespace
