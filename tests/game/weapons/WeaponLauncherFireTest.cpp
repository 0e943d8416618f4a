/*
 * Tests a single WeaponLauncher without a controller: when a shot is allowed, what it spawns and
 * what state it leaves behind. The fixture gives the gun a bare projectile template and runs one
 * frame to start it. Tests then set public fields, call Shoot() and look at ammunition, the newest
 * scene object or the audio counters. Because fire timing depends on the engine clock, tests push
 * nextFireTime into the past or choose a suitable FireRate before shooting. The last test builds
 * its own engine to observe the launcher's start.
 */
#include "WeaponTestSupport.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "weapons/MoverBullet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OrdnexWeaponSystem::WeaponLauncher;
using weapontest::Frame;

class WeaponLauncherFire : public weapontest::WeaponFixture {
protected:
    engine::SceneObject* plane = nullptr;
    WeaponLauncher* gun = nullptr;
    engine::SceneObject* bullet = nullptr;

    void SetUp() override {
        bullet = &templ("TestBullet");
        plane = &aircraft();
        gun = &launcher(*plane, "weapon_minigun");
        gun->Missile = bullet;
        // Without spread the projectiles leave straight ahead, and the spread test turns it on for
        // itself.
        gun->Spread = 0.0f;
        run(); // starts the launcher
    }
    // Counts copies still alive, so tests that fire in several rounds compare differences instead
    // of totals.
    int bullets() const { return countLive("TestBullet"); }
};

// Clock times (in frames after a first shot at frame 0) at which a second Shoot() is tried.
struct CadenceCase {
    const char* label;
    float fireRate;
    int framesLater; // 20 ms frames
    bool fires;
};

TEST_F(WeaponLauncherFire, ShotsAreTwoFirePeriodsApart) {
    // The second shot needs more than two periods. At 0.1 s, 5 frames (0.10 s) and 7 frames (0.14
    // s) are too early, while 11 frames (0.22 s) are enough. At zero rate the same frame fails but
    // the next succeeds, so the clock must be strictly past the limit. A rate of -0.05 puts the
    // limit 0.1 s in the past, which allows two shots in one frame.
    const CadenceCase cases[] = {
        {"one period later", 0.1f, 5, false},         {"one and a half periods later", 0.1f, 7, false},
        {"two periods plus a frame", 0.1f, 11, true}, {"next frame at zero rate", 0.0f, 1, true},
        {"same frame at zero rate", 0.0f, 0, false},  {"same frame at negative rate", -0.05f, 0, true},
    };
    for (const CadenceCase& c : cases) {
        SCOPED_TRACE(c.label);
        gun->FireRate = c.fireRate;
        // A time far in the past makes the first shot due whatever the clock has reached in
        // earlier rows.
        gun->nextFireTime = -100.0f;
        gun->Ammo = 10;
        gun->Shoot();
        // The second shot is judged against 9, so the row is pointless unless the first one was
        // fired.
        ASSERT_EQ(gun->Ammo, 9);
        run(c.framesLater);
        gun->Shoot();
        EXPECT_EQ(gun->Ammo, c.fires ? 8 : 9);
        run(20);
    }
}

TEST_F(WeaponLauncherFire, AmmunitionLimitsShots) {
    struct Case {
        const char* label;
        // Ammunition counts shots, not projectiles: three bullets from one shot still take 10 to
        // 9. Zero and negative counts block firing and stay as they are, unless ammunition is
        // infinite.
        int ammo;
        bool infinite;
        int numBullet;
        int ammoAfter;
        int spawned;
    } const cases[] = {
        {"one shot uses one unit", 10, false, 1, 9, 1},
        {"three projectiles per shot still use one unit", 10, false, 3, 9, 3},
        {"empty launcher does not fire", 0, false, 1, 0, 0},
        {"negative ammunition does not fire", -2, false, 1, -2, 0},
        {"infinite ammunition reads 0 after a shot", 0, true, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Bullets from earlier rows are still in the scene, so only the increase belongs to this
        // row.
        const int before = bullets();
        gun->Ammo = c.ammo;
        gun->InfinityAmmo = c.infinite;
        gun->NumBullet = c.numBullet;
        gun->nextFireTime = -100.0f;
        gun->Shoot();
        EXPECT_EQ(gun->Ammo, c.ammoAfter);
        EXPECT_EQ(bullets() - before, c.spawned);
    }
}

TEST_F(WeaponLauncherFire, InfiniteAmmunitionNeverRunsDry) {
    gun->InfinityAmmo = true;
    gun->Ammo = 0;
    // At zero rate one frame between shots is enough, which the run() at the end of each pass
    // provides.
    gun->FireRate = 0.0f;
    for (int i = 0; i < 30; ++i) {
        gun->Shoot();
        EXPECT_EQ(gun->Ammo, 0);
        run();
    }
    // All 30 copies must still be alive, so this also relies on the bare template not expiring
    // within 30 frames.
    EXPECT_EQ(bullets(), 30);
}

TEST_F(WeaponLauncherFire, LaunchPointsAlternateAndFrontAttackSwapsThem) {
    // The gun sits at the origin, so a point's local x equals its world x and identifies which
    // point a projectile came from.
    auto point = [&](const char* name, float x) {
        engine::SceneObject& p = scene().createObject(name, &gun->object());
        p.transform().setLocalPosition({x, 0.0f, 2.0f});
        return engine::Ref<engine::SceneObject>(&p);
    };
    gun->MissileOuter = {point("L", -1.0f), point("R", 1.0f)};
    gun->MissileOuter2 = {point("F1", -3.0f), point("F2", 0.0f), point("F3", 3.0f)};
    // All shots of this test happen within one frame, which a zero or positive rate would refuse
    // after the first.
    gun->FireRate = -1.0f;
    gun->Ammo = 100;

    std::vector<float> xs;
    auto fire = [&] {
        gun->Shoot();
        // The newest copy is the last object made.
        xs.push_back(scene().objects().back()->transform().position().x);
    };
    // Two points and four shots use indices 0, 1, 0, 1.
    for (int i = 0; i < 4; ++i) fire();
    EXPECT_EQ(xs, (std::vector<float>{-1.0f, 1.0f, -1.0f, 1.0f}));

    xs.clear();
    // From here the gun fires from MissileOuter2. Its three points give indices 0, 1, 2 and then 0
    // again.
    gun->FrontAttack();
    for (int i = 0; i < 4; ++i) fire();
    // The index carries over from the old set: it had wrapped to 0.
    EXPECT_EQ(xs, (std::vector<float>{-3.0f, 0.0f, 3.0f, -3.0f}));
}

TEST_F(WeaponLauncherFire, SpreadDeviatesEachProjectileWithinItsBound) {
    gun->Spread = 5.0f; // at most 0.05 per axis
    gun->NumBullet = 20;
    gun->nextFireTime = -100.0f;
    gun->Shoot();
    bool anyDeviates = false;
    for (const auto& o : scene().objects()) {
        if (o->name() != "TestBullet") continue;
        // Dividing by z undoes the normalisation only up to the z deviation. In the worst case
        // that is 0.05 / 0.95 = 0.0526, hence the limit of 0.0527 instead of 0.05.
        const engine::Vector3 f = o->transform().forward();
        // forward + deviation is (dx, dy, 1 + dz) with every d at most 0.05.
        const engine::Vector3 unnormalised = f / f.z;
        EXPECT_LE(std::abs(unnormalised.x), 0.0527f);
        EXPECT_LE(std::abs(unnormalised.y), 0.0527f);
        // Without this a launcher that ignored Spread would pass, since a deviation of zero also
        // lies within the bound.
        anyDeviates = anyDeviates || std::abs(unnormalised.x) > 1e-4f;
    }
    EXPECT_TRUE(anyDeviates);
}

TEST_F(WeaponLauncherFire, ProjectilesInheritTheLaunchersSide) {
    engine::SceneObject& drone = target("Drone", {0.0f, 0.0f, 50.0f});
    // The gun already refers to this template, but copies are made at the shot, so a component
    // added now still appears on the projectile.
    bullet->addComponent<OrdnexWeaponSystem::MoverBullet>();
    gun->TargetTag = {"Enemy", "Boss"};
    gun->IgnoreTag = {"Player"};
    gun->target = &drone;
    gun->nextFireTime = -100.0f;
    gun->Shoot();
    auto* mover = scene().objects().back()->getComponent<OrdnexWeaponSystem::MoverBullet>();
    ASSERT_NE(mover, nullptr);
    // The owner is the aircraft root, not the launcher's own object.
    EXPECT_EQ(mover->Owner.get(), plane);
    EXPECT_EQ(mover->Target.get(), &drone);
    EXPECT_EQ(mover->TargetTag, gun->TargetTag);
    EXPECT_EQ(mover->IgnoreTag, gun->IgnoreTag);
}

TEST_F(WeaponLauncherFire, ForceLaunchedProjectileGetsTheOwnersVelocity) {
    bullet->addComponent<engine::RigidBody>().setUseGravity(false);
    plane->getComponent<engine::RigidBody>()->setVelocity({5.0f, 0.0f, 30.0f});
    gun->RigidbodyProjectile = true;
    // With no launch force and no gravity, the owner's velocity is all the projectile has, so it
    // can be compared directly. No frame runs before the check.
    gun->ForceShoot = 0.0f;
    gun->nextFireTime = -100.0f;
    gun->Shoot();
    auto* body = scene().objects().back()->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    const engine::Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, 5.0f, 1e-4f);
    EXPECT_NEAR(v.z, 30.0f, 1e-4f);
}

TEST_F(WeaponLauncherFire, MuzzleFlashTravelsWithTheLaunchPointAndShellsLeave) {
    engine::SceneObject& flash = templ("TestFlash");
    engine::SceneObject& shell = templ("TestShell");
    gun->Muzzle = &flash;
    gun->Shell = &shell;
    gun->MuzzleLifeTime = 0.1f;
    gun->ShellLifeTime = 0.3f;
    gun->nextFireTime = -100.0f;
    gun->Shoot();
    ASSERT_EQ(countLive("TestFlash"), 1);
    EXPECT_EQ(countLive("TestShell"), 1);
    // Finding the flash below the gun's object proves it was parented there, which is what makes
    // it move along.
    engine::SceneObject* madeFlash = gun->object().findChild("TestFlash");
    ASSERT_NE(madeFlash, nullptr);
    // 0.2 s lies between the two lifetimes, so the flash (0.1 s) is gone while the shell (0.3 s)
    // remains. Ten more frames reach 0.4 s and outlast both.
    run(10); // 0.2 s
    EXPECT_EQ(countLive("TestFlash"), 0);
    EXPECT_EQ(countLive("TestShell"), 1);
    run(10);
    EXPECT_EQ(countLive("TestShell"), 0);
}

TEST_F(WeaponLauncherFire, GunSoundIsOneOfItsClips) {
    gun->SoundGun = {"gun", "rocket"};
    gun->nextFireTime = -100.0f;
    gun->FireRate = -1.0f; // every call fires, even within one frame
    for (int i = 0; i < 10; ++i) {
        gun->Shoot();
        const std::string& clip = gun->audioSource->lastOneShot();
        // The choice between the clips is left open, so either is accepted on each shot.
        EXPECT_TRUE(clip == "gun" || clip == "rocket") << clip;
    }
    EXPECT_EQ(gun->audioSource->oneShotCount(), 10);
}

TEST_F(WeaponLauncherFire, EmptyActiveLauncherClicksEveryFrame) {
    struct Case {
        const char* label;
        bool seeker;
        bool active;
        int ammo;
        int clicks;
        // The default lets the other rows leave this field out.
        bool infinite = false;
    } const cases[] = {
        {"empty and active", false, true, 0, 5},
        {"loaded", false, true, 3, 0},
        {"not the current weapon", false, false, 0, 0},
        {"seeking launchers stay silent", true, true, 0, 0},
        {"infinite ammunition reads 0 after a shot but is never empty", false, true, 0, 0, true},
    };
    gun->SoundReloading = "empty";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gun->Seeker = c.seeker;
        gun->Ammo = c.ammo;
        gun->InfinityAmmo = c.infinite;
        // The counter keeps growing over the rows, so each row measures its own increase.
        const int before = gun->audioSource->oneShotCount();
        for (int i = 0; i < 5; ++i) {
            gun->OnActive = c.active; // no controller here to set it
            run();
        }
        EXPECT_EQ(gun->audioSource->oneShotCount() - before, c.clicks);
        if (c.clicks) {
            EXPECT_EQ(gun->audioSource->lastOneShot(), "empty");
            // reloadTimeTemp holds the clock time of the latest click, which here is the frame
            // that has just run.
            EXPECT_FLOAT_EQ(gun->reloadTimeTemp, static_cast<float>(engine.time().time()));
        }
    }
}

TEST_F(WeaponLauncherFire, BarrelSpinsAfterAShotAndSlowsDown) {
    engine::SceneObject& barrel = scene().createObject("Barrel", &gun->object());
    gun->TorqueObject = &barrel;
    gun->TorqueSpeedAxis = {0.0f, 0.0f, 720.0f};
    gun->OnActive = true;
    gun->nextFireTime = -100.0f;
    gun->Shoot();
    // A shot sets the spin to full speed at once, before any frame has turned the barrel.
    EXPECT_EQ(gun->torqueTemp, gun->TorqueSpeedAxis);
    gun->OnActive = true;
    run();
    // The frame turns the barrel at the old speed and only then slows it: 720 * 0.02 = 14.4
    // degrees, after which the speed is 720 * 0.98 = 705.6. Slowing first would give about 14.11
    // degrees and fail the tolerance.
    EXPECT_NEAR(barrel.transform().localEulerAngles().z, 720.0f * Frame, 1e-3f);
    EXPECT_NEAR(gun->torqueTemp.z, 720.0f * (1.0f - Frame), 1e-3f);
}

// Does without the fixture so that the talent is in the profile before the launcher exists, and so
// that the log capture covers its first frame.
TEST(WeaponLauncherStart, AppliesTalentAndFindsOwnerAndSound) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;
    engine.setPrefs(&store);
    // Finder is static and outlives an engine, so it is cleared here in case an earlier test left
    // it set.
    OrdnexWeaponSystem::WeaponSystem::Finder = nullptr;
    profile::set(store, profile::keys::qAttackSpeed, 0.02f);
    engine::SceneObject& root = engine.activeScene().createObject("Plane1");
    engine::SceneObject& wing = engine.activeScene().createObject("Wing", &root);
    // The gun lies two levels below the root, which separates finding the root from merely taking
    // the parent.
    engine::SceneObject& gunObject = engine.activeScene().createObject("weapon_minigun", &wing);
    auto& gun = gunObject.addComponent<WeaponLauncher>();
    engine::LogCapture log;
    engine.frame(Frame);
    // The talent is subtracted from the launcher's rate: 0.1 - 0.02 = 0.08, a shorter period and
    // so faster fire.
    EXPECT_FLOAT_EQ(gun.FireRate, 0.1f - 0.02f);
    EXPECT_EQ(gun.Owner.get(), &root);
    // The test added no sound source, so the launcher has to provide one on its own object when it
    // starts.
    ASSERT_TRUE(gun.audioSource);
    EXPECT_EQ(&gun.audioSource->object(), &gunObject);
    EXPECT_TRUE(log.contains("WeaponSystemManager")) << "a scene without a finder is reported";
}

} // namespace
