/*
 * Steps bullets, missiles, rays and fading lights through frames of 0.02 s and compares their
 * motion, homing, damage and end with hand-worked values. Projectiles and rays are put together
 * inside a batch so that they wake with their parts in place. Bullets and missiles get their
 * settings after waking but before the first frame; a ray gets them inside the batch. The homing
 * and launcher tests also need the weapon system, whose finder supplies targets and whose pool
 * reuses rays.
 */
#include "WeaponTestSupport.h"

#include "platform/core/Messages.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "weapons/Damage.h"
#include "weapons/DamageManager.h"
#include "weapons/FlashLight.h"
#include "weapons/KitFlashLight.h"
#include "weapons/MoverBullet.h"
#include "weapons/MoverMissile.h"
#include "weapons/RayShoot.h"
#include "weapons/RayShootAimBot.h"

#include <gtest/gtest.h>

namespace {

using namespace OrdnexWeaponSystem;
using weapontest::Frame;

class ProjectileTest : public weapontest::WeaponFixture {
protected:
    // A projectile placed straight into the scene, built in one batch so that it wakes complete.
    template <class Mover>
    Mover& projectile(const engine::Vector3& position, bool withBody = true) {
        // The batch ends when this function returns, so the mover is awake when a test receives
        // it. That is why tests may use its rigidBody before any frame has run.
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().createObject("Shot");
        o.transform().setPosition(position);
        if (withBody) o.addComponent<engine::RigidBody>().setUseGravity(false);
        return o.addComponent<Mover>();
    }
};

TEST_F(ProjectileTest, BulletFliesAlongItsNoseAndAccelerates) {
    auto& bullet = projectile<MoverBullet>({0, 0, 0});
    bullet.Lifetime = 10;
    bullet.Speed = 100.0f;
    bullet.SpeedMax = 101.2f;
    bullet.SpeedMult = 25.0f;
    bullet.transform().setRotation(engine::Quaternion::euler(0, 90, 0)); // nose along +x
    run();
    // Velocity is taken from Speed before Speed grows: the body moves at 100 while Speed already
    // stands at 100 + 25 * 0.02 = 100.5.
    EXPECT_NEAR(bullet.rigidBody->velocity().x, 100.0f, 1e-3f);
    EXPECT_NEAR(bullet.Speed, 100.5f, 1e-4f);
    run(4);
    // The cap is tested before a step is added. At 101.0 the bullet is still below 101.2, so it
    // gains another 0.5 and then stays at 101.5, above the cap.
    EXPECT_NEAR(bullet.Speed, 101.5f, 1e-4f) << "speeds up by whole steps while below the cap";
    EXPECT_NEAR(bullet.rigidBody->velocity().x, 101.5f, 1e-3f);
}

TEST_F(ProjectileTest, ForceLaunchedBulletKeepsItsVelocityAndFacesIt) {
    auto& bullet = projectile<MoverBullet>({0, 0, 0});
    bullet.Lifetime = 10;
    bullet.RigidbodyProjectile = true;
    bullet.rigidBody->setVelocity({0, 30, 40});
    run(3);
    // In this mode the mover leaves the velocity alone and turns the nose along it: (0, 30, 40)
    // has length 50, which gives the direction (0, 0.6, 0.8).
    const engine::Vector3 v = bullet.rigidBody->velocity();
    EXPECT_NEAR(v.y, 30.0f, 1e-3f);
    EXPECT_NEAR(v.z, 40.0f, 1e-3f);
    const engine::Vector3 f = bullet.transform().forward();
    EXPECT_NEAR(f.y, 0.6f, 1e-3f);
    EXPECT_NEAR(f.z, 0.8f, 1e-3f);
}

TEST_F(ProjectileTest, BulletLifetimeEndsIt) {
    auto& withBody = projectile<MoverBullet>({0, 0, 0});
    withBody.Lifetime = 1;
    auto& bare = projectile<MoverBullet>({0, 10, 0}, false);
    bare.Lifetime = 1;
    // A lifetime of 1 is 50 frames, so both bullets exist after 10 and are gone after 55. The bare
    // one shows that the timer does not depend on a body.
    run(10);
    EXPECT_TRUE(bare.transform().position() == engine::Vector3(0, 10, 0)) << "no body, no motion";
    EXPECT_EQ(countLive("Shot"), 2);
    run(45);
    EXPECT_EQ(countLive("Shot"), 0);
}

TEST_F(ProjectileTest, MissileVelocityIsSpeedTimesTheStepPlusNoise) {
    auto& missile = projectile<MoverMissile>({0, 0, 0});
    missile.Noise = {0, 0, 0};
    missile.Speed = 1000.0f;
    missile.SpeedMax = 1000.0f;
    run();
    // Speed is multiplied by the frame time before it becomes a velocity, so 1000 yields just 20
    // units per second. SpeedMax equals Speed to rule out any acceleration.
    EXPECT_NEAR(missile.rigidBody->velocity().z, 1000.0f * Frame, 1e-3f);

    missile.Noise = {3, 0, 0};
    // Noise is random, hence the repeats. The velocity is set anew each frame, so noise does not
    // add up and stays within 3 even after 20 frames.
    for (int i = 0; i < 20; ++i) {
        run();
        EXPECT_LE(std::abs(missile.rigidBody->velocity().x), 3.0f);
        EXPECT_NEAR(missile.rigidBody->velocity().y, 0.0f, 1e-4f);
    }
}

TEST_F(ProjectileTest, MissileDetonatesHalfASecondBeforeItsLifeEnds) {
    auto& missile = projectile<MoverMissile>({0, 0, 0});
    missile.object().addComponent<Damage>();
    missile.LifeTime = 5.0f;
    // A life of 5 s less half a second is 4.5 s, or frame 225; the checks stand on either side of
    // it, at 224 and 226.
    run(224); // 4.48 s
    EXPECT_EQ(countLive("Shot"), 1);
    run(2);
    EXPECT_EQ(countLive("Shot"), 0);
}

TEST_F(ProjectileTest, HomingMissileDropsATargetBehindItAndSeeksAnother) {
    weaponSystem(false);
    engine::SceneObject& first = target("First", {0, 0, 40});
    engine::SceneObject& second = target("Second", {10, 0, 30});
    auto& missile = projectile<MoverMissile>({0, 0, 0});
    missile.Noise = {0, 0, 0};
    // At zero speed the missile stays at the origin, so the angles and distances to the targets
    // remain as they were laid out.
    missile.Speed = 0.0f;
    missile.SpeedMax = 0.0f;
    missile.Seeker = true;
    missile.LifeTime = 100.0f;
    missile.Target = &first;
    run();
    EXPECT_EQ(missile.Target.get(), &first);

    first.transform().setPosition({0, 0, -40}); // now behind
    engine.destroy(second);                     // nothing else to find for now
    run();
    EXPECT_FALSE(missile.Target) << "cosine below 0.5 loses the lock";
    target("Third", {0, 0, 50});
    // Two calls are needed: the first for a tag only starts its list and gives nothing back.
    WeaponSystem::Finder->FindTargetTag("Enemy");
    WeaponSystem::Finder->FindTargetTag("Enemy"); // somebody else keeps the list fresh
    int frames = 0;
    // The limit of 60 frames keeps a missile that never locks from hanging the test; the assertion
    // below then reports it.
    while (!missile.Target && frames < 60) {
        run();
        ++frames;
    }
    ASSERT_TRUE(missile.Target);
    EXPECT_EQ(missile.Target->name(), "Third");
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, missile.DurationLock + 2) << "searches every DurationLock + 1 frames";
}

TEST_F(ProjectileTest, MissileSearchFindsTheNearestInItsConeAndRange) {
    weaponSystem(false);
    target("Far", {0, 0, 60});
    target("Near", {0, 5, 20});
    target("Beside", {15, 0, 5});
    target("Out of range", {0, 0, 80});
    auto& missile = projectile<MoverMissile>({0, 0, 0});
    missile.Noise = {0, 0, 0};
    missile.Speed = 0.0f;
    missile.SpeedMax = 0.0f;
    missile.Seeker = true;
    missile.LifeTime = 100.0f;
    missile.Damping = 0.0f; // keep facing +z
    // Two search periods are allowed, because the first search may only start the finder's list
    // and the second is the one that can read it.
    run(2 * (missile.DurationLock + 1) + 2);
    ASSERT_TRUE(missile.Target);
    // Near is about 20.6 away and almost straight ahead. Beside is closer at 15.8, but its cosine
    // of 0.32 puts it outside the cone, and the one at 80 is beyond the range.
    EXPECT_EQ(missile.Target->name(), "Near");
    EXPECT_TRUE(missile.locked);
}

class RayTest : public ProjectileTest {
protected:
    engine::SceneObject* shooter = nullptr;
    void SetUp() override {
        shooter = &aircraft("Shooter", "Enemy");
        // The shooter has a collider as well, so it is itself something a ray could meet.
        shooter->addComponent<engine::SphereCollider>().radius = 2.0f;
    }
    RayShoot& ray(const engine::Vector3& position, engine::SceneObject* explosion) {
        // The fields below are set while the batch is still open, so the ray already knows its
        // owner, range and explosion when it wakes.
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().createObject("Ray");
        o.transform().setPosition(position);
        auto& line = o.addComponent<engine::LineRenderer>();
        auto& r = o.addComponent<RayShoot>();
        r.Owner = shooter;
        r.Trail = &line;
        r.Explosion = explosion;
        r.Range = 500;
        r.Damage = 15;
        return r;
    }
};

TEST_F(RayTest, HitDamagesWhateverItMeetsAndMissStillExplodesAtFullRange) {
    engine::SceneObject& blast = templ("TestBlast");
    engine::SceneObject& wall = scene().createObject("Wall");
    wall.setTag("Player"); // no tag check: a ray damages anything it hits
    wall.transform().setPosition({0, 0, 100});
    wall.addComponent<engine::BoxCollider>().size = {50, 50, 2};
    auto& hp = wall.addComponent<DamageManager>();
    run(); // the wall joins the physics world

    RayShoot& hit = ray({0, 0, 0}, &blast);
    // At a height of 200 this ray passes far above the wall, whose top is at 25.
    RayShoot& miss = ray({0, 200, 0}, &blast);
    run();
    EXPECT_EQ(hp.HP, 85);
    EXPECT_EQ(hp.LatestHit.get(), shooter);
    // The wall is 2 thick and centred at 100, so its front face lies at 99. The miss has no
    // surface to stop at and ends at its full Range of 500.
    EXPECT_NEAR(hit.AimPoint.z, 99.0f, 1e-2f);
    EXPECT_NEAR(miss.AimPoint.z, 500.0f, 1e-3f);
    EXPECT_EQ(countLive("TestBlast"), 2);
    const auto& line = hit.Trail->positions;
    ASSERT_EQ(line.size(), 2u);
    EXPECT_TRUE(line[0] == engine::Vector3(0, 0, 0));
    EXPECT_TRUE(line[1] == hit.AimPoint);
    run(60);
    EXPECT_EQ(countLive("Ray"), 0) << "unpooled rays end after their LifeTime";
}

TEST_F(RayTest, AimBotTurnsAReusedRayTowardsItsTarget) {
    engine::SceneObject& drone = target("Drone", {100, 0, 0});
    engine::SceneObject& o = scene().createObject("Ray");
    o.setActive(false);
    auto& aim = o.addComponent<RayShootAimBot>();
    aim.Target = &drone;
    // Turning happens on activation: the target is set while the object is off, and the direction
    // is read without running a frame.
    o.setActive(true);
    const engine::Vector3 f = o.transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
}

TEST_F(RayTest, LaunchedRayTurnsToTheLauncherLockFirstShotAndReused) {
    weaponSystem(true);
    run();
    engine::SceneObject& rayTemplate = templ("LockRay");
    {
        auto& r = rayTemplate.addComponent<RayShoot>();
        r.Range = 500;
        r.Damage = 15;
        r.LifeTime = 0.1f;
        rayTemplate.addComponent<RayShootAimBot>();
        rayTemplate.addComponent<OrdnexWeaponSystem::ObjectPool>();
    }
    engine::SceneObject& drone = target("Drone", {60, 0, 60});
    drone.addComponent<engine::BoxCollider>().size = {6, 6, 6};
    auto& hp = drone.addComponent<DamageManager>();
    hp.HP = 100;
    OrdnexWeaponSystem::WeaponLauncher& nuke = launcher(*shooter, "weapon_nuke");
    nuke.Missile = &rayTemplate;
    // With no delay between shots, the launcher's own timing cannot hold back the second one.
    nuke.FireRate = 0.0f;
    run();
    // The first shot is a new copy and the second a reused object, which are woken in different
    // ways; both must have the lock before they fire.
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        nuke.target = &drone; // the lock, 45 degrees off the nose
        nuke.Shoot();
        run(2);
        // The hit points must fall by exactly 15 a shot, to 85 and then 70, so a miss and a double
        // hit both fail.
        EXPECT_EQ(hp.HP, 100 - 15 * shot) << "the ray fired at the lock, not straight ahead";
        run(20); // the ray goes back to the pool and is reused for the next shot
    }
}

TEST_F(ProjectileTest, FlashLightsFadeAndOnlyTheKitOneRestores) {
    auto fader = [&](bool kit) -> engine::Light& {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().createObject(kit ? "KitFlash" : "Flash");
        auto& light = o.addComponent<engine::Light>();
        light.intensity = 3.0f;
        if (kit)
            o.addComponent<VolantisKit::FlashLight>().LightMult = 5.0f;
        else
            o.addComponent<OrdnexWeaponSystem::FlashLight>().LightMult = 5.0f;
        return light;
    };
    engine::Light& plain = fader(false);
    engine::Light& kit = fader(true);
    run(10);
    // Ten frames take away 5 * 10 * 0.02 = 1, leaving both lights at 2.
    EXPECT_NEAR(plain.intensity, 3.0f - 5.0f * 10 * Frame, 1e-4f);
    EXPECT_NEAR(kit.intensity, 3.0f - 5.0f * 10 * Frame, 1e-4f);
    for (engine::Light* l : {&plain, &kit}) {
        // Switching off and on is what reuse from a pool does to a light. The plain one carries on
        // from 2, while the kit one returns to its starting 3.
        l->object().setActive(false);
        l->object().setActive(true);
    }
    EXPECT_NEAR(plain.intensity, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(kit.intensity, 3.0f);
    // Two classes share the name FlashLight, and components are copied by type name, so equal
    // names could bring back the wrong class.
    EXPECT_STRNE(OrdnexWeaponSystem::FlashLight::TypeName, VolantisKit::FlashLight::TypeName);
}

} // namespace
