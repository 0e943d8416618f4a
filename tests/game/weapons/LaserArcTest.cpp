// The nuke slot's beam as the data build it: where it hits, arcs leap on to the enemies around, each arc a
// round that damages the enemy it flies at in the shooter's name.
#include "game/stage/StageSupport.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "weapons/DamageBase.h"
#include "weapons/DamageManager.h"
#include "weapons/FinderPool.h"
#include "weapons/RayShoot.h"
#include "weapons/WeaponSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

TEST(LaserArc, TheBeamsHitArcsOnToTheEnemiesAroundIt) {
    stagetest::LoadedStage run{"rpgpp_lt_scene_1.9"};
    run.run(2);
    engine::Scene& scene = run.scene();
    // Enemies 150, 100 and 50 away from the hit in three directions, in that order in the scene: each nearer
    // than those before.
    const Vector3 hit{0, 600, 0};
    std::vector<OrdnexWeaponSystem::DamageManager*> enemies;
    for (const Vector3 at : {Vector3(150, 0, 0), Vector3(0, 0, 100), Vector3(-50, 0, 0)}) {
        engine::Scene::Batch batch(scene);
        engine::SceneObject& o = scene.createObject("Target");
        o.setTag("Enemy");
        o.transform().setPosition(hit + at);
        o.addComponent<engine::RigidBody>().setUseGravity(false);
        o.addComponent<engine::SphereCollider>().radius = 4.0f;
        auto& hp = o.addComponent<OrdnexWeaponSystem::DamageManager>();
        hp.HP = 1000;
        enemies.push_back(&hp);
    }
    // The beam is fired from the nuke slot, whose lock-on asks the weapons' finder for the enemies every
    // frame while it is selected; so does this test.
    OrdnexWeaponSystem::FinderPool* finder = OrdnexWeaponSystem::WeaponSystem::Finder.get();
    ASSERT_NE(finder, nullptr);
    for (int i = 0; i < 2; ++i) {
        finder->FindTargetTag("Enemy");
        run.run();
    }
    engine::SceneObject* beam = run.engine.templates().find("LaserRay");
    ASSERT_NE(beam, nullptr);
    auto* ray = beam->getComponent<OrdnexWeaponSystem::RayShoot>();
    ASSERT_NE(ray, nullptr);
    engine::SceneObject* arc = ray->Explosion.get();
    ASSERT_NE(arc, nullptr) << "the beam's hit";
    engine::SceneObject& shooter = scene.createObject("Shooter");
    engine::SceneObject& made = run.engine.instantiate(*arc, hit, engine::Quaternion::identity());
    made.getComponent<OrdnexWeaponSystem::DamageBase>()->Owner = &shooter; // as the beam hands it over
    run.run(50);
    for (const auto* e : enemies) {
        EXPECT_LT(e->HP, 1000) << "every enemy in reach was struck by an arc";
        EXPECT_EQ(e->LatestHit.get(), &shooter) << "and by the shooter, who scores its kill";
    }
}

} // namespace
