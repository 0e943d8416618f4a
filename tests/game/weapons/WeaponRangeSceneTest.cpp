/*
 * Plays the data-driven WeaponRange scene without a window and checks that repeated fire from the
 * player's first weapon kills the drone in front. The game types and data loaders are set up
 * first, since the scene is built from them. A small component on the drone counts its death
 * message, which ends the firing loop. The final checks look at what became of the drone and that
 * another one is still there.
 */
#include "aircraft/FlightSystem.h"
#include "app/Game.h"
#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/Reflector.h"
#include "weapons/ObjectPool.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponMessages.h"

#include <gtest/gtest.h>

namespace {

// Counts the "OnDead" messages of its object.
class DeathCounter : public engine::Component {
    VOLANTIS_COMPONENT(DeathCounter)
public:
    int deaths = 0;
    void OnDead() { ++deaths; }
    // Registering the method under the message name is what lets the message reach OnDead().
    void reflect(engine::Reflector& r) override { r.method(msgs::OnDead, &DeathCounter::OnDead); }
};

// The weapons range from data/scenes, run headless: the player's gun shoots down the drone ahead.
TEST(WeaponRangeScene, GunShootsDownTheDroneAhead) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::LogCapture log;
    registerGameTypes();
    engine::Engine engine;
    engine.setPrefs(&store);
    engine::installDataLoaders(engine, app::findDataRoot());
    engine.scenes().load("WeaponRange");
    engine::Scene& scene = engine.activeScene();

    engine::SceneObject* plane = scene.find("Plane1");
    engine::SceneObject* drone = scene.find("Drone1");
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(drone, nullptr);
    // Hold the aircraft still so only the weapons act.
    plane->getComponent<VolantisKit::FlightSystem>()->setEnabled(false);
    auto& deaths = drone->addComponent<DeathCounter>();
    // The drone may be destroyed during the test. The Ref can be tested for that afterwards, which
    // the raw pointer cannot.
    engine::Ref<engine::SceneObject> droneRef(drone);
    auto* controller = plane->getComponent<OrdnexWeaponSystem::WeaponController>();
    ASSERT_NE(controller, nullptr);

    // The controller fills its list during the first frame, so WeaponLists is only read after
    // this.
    engine.frame(0.02f);
    ASSERT_EQ(controller->WeaponLists.size(), 4u);
    EXPECT_EQ(controller->WeaponLists[0]->object().name(), "weapon_minigun");
    EXPECT_EQ(controller->WeaponLists[3]->object().name(), "weapon_rocket");

    int frames = 0;
    // Fire is requested every frame and the launcher's own cadence decides which requests become
    // shots. The limit of 250 frames (5 s) makes a gun that never hits fail instead of looping
    // forever.
    for (; frames < 250 && deaths.deaths == 0; ++frames) {
        controller->LaunchWeapon(0);
        engine.frame(0.02f);
    }
    EXPECT_EQ(deaths.deaths, 1) << "after " << frames << " frames";
    engine.frame(0.02f);
    // A pooled drone still exists but is switched off, with its pool entry marked inactive.
    const bool returnedToPool = droneRef && !droneRef->activeSelf() &&
                                !droneRef->getComponent<OrdnexWeaponSystem::ObjectPool>()->Active;
    EXPECT_TRUE(!droneRef || returnedToPool) << "the drone is destroyed or back in the pool";
    EXPECT_NE(scene.find("Drone2"), nullptr) << "the others are untouched";
}

} // namespace
