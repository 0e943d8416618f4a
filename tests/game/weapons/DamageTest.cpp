/*
 * Fires copies of projectile templates at targets with hit points and checks the profile bonus,
 * area damage and push, contacts, timed and ray-found detonation, the ignore list and pooling.
 * Several tests are tables: a row sets up its template, takes a copy through `fire` or the pool,
 * and compares damage, hit points or the copy's survival with the expected values. The rows of a
 * table share one engine, scene and profile store, so they reset what they change or keep apart by
 * name or position. Some tests step a frame first so that the projectile has started; others call
 * `onCollisionEnter` or `Active` directly and need no physics step to get a hit.
 */
#include "weapons/Damage.h"

#include "WeaponTestSupport.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "weapons/DamageManager.h"
#include "weapons/ObjectPool.h"

#include <map>
#include <string>
#include <vector>

namespace {

using OrdnexWeaponSystem::Damage;
using OrdnexWeaponSystem::DamageManager;
using OrdnexWeaponSystem::ObjectPool;
using weapontest::WeaponFixture;

// Builders for the two sides of a hit. Settings go on the template before `fire` copies it;
// changes to the returned copy leave the template alone.
class DamageTest : public WeaponFixture {
protected:
    // A projectile template carrying a Damage component; the returned component belongs to the template.
    Damage& projectileTemplate(const std::string& name, const std::string& tag = "PlayerBullet") {
        engine::SceneObject& t = templ(name);
        t.setTag(tag);
        return t.addComponent<Damage>();
    }

    // Copies the template directly through the engine, bypassing the weapon pool even when the
    // template carries an `ObjectPool`. The pooling test at the end relies on this to get a copy
    // that was not handed out.
    Damage& fire(Damage& templDamage, const engine::Vector3& at = {},
                 const engine::Quaternion& rotation = engine::Quaternion::identity()) {
        engine::SceneObject& shot = engine.instantiate(templDamage.object(), at, rotation);
        return *shot.getComponent<Damage>();
    }

    // Something that can be hit: hit points and one small sphere collider per entry of `colliders`.
    DamageManager& victim(const std::string& name, const engine::Vector3& at,
                          const std::string& tag = "Enemy", int colliders = 1) {
        engine::SceneObject& o = target(name, at, tag);
        // Area damage counts colliders, so the number added here decides how often one blast hits
        // the victim.
        for (int i = 0; i < colliders; ++i) o.addComponent<engine::SphereCollider>().radius = 0.5f;
        return o.addComponent<DamageManager>();
    }
};

// `expected` is the projectile's whole damage, the template's 20 included, not the bonus alone.
struct BonusCase {
    const char* label;
    const char* tag;
    std::vector<std::pair<profile::IntKey, int>> keys;
    int expected;
};

TEST_F(DamageTest, PlayerProjectilesAddTheProfileBonusesOnTopOfTheTemplate) {
    namespace k = profile::keys;
    // The rows fit a bonus of 1 per level for a bullet on every key: 20 + 2 + 1 = 23. For a rocket
    // they fit 3 per level of `Control`, 2 of `kAttack` and 1 of the others: 20 + 2*3 + 2 = 28,
    // and 20 + 3 + 4 + 5 = 32. The last two rows pin down that the tag gates the bonus and that
    // zero keys add nothing.
    const BonusCase cases[] = {
        {"rocket, upgrade and skin", "PlayerRocket", {{k::Control, 2}, {k::kAttack, 1}}, 28},
        {"bullet, upgrade and skin", "PlayerBullet", {{k::Control, 2}, {k::kAttack, 1}}, 23},
        {"bullet, every key once",
         "PlayerBullet",
         {{k::Control, 1}, {k::Lattack, 1}, {k::attack11, 1}, {k::kAttack, 1}, {k::qAttackBoost, 1}},
         25},
        {"rocket, every key once",
         "PlayerRocket",
         {{k::Control, 1}, {k::Lattack, 1}, {k::attack11, 1}, {k::kAttack, 1}, {k::qAttackBoost, 1}},
         28},
        {"rocket, level, skill set and talent count once",
         "PlayerRocket",
         {{k::Lattack, 3}, {k::attack11, 4}, {k::qAttackBoost, 5}},
         32},
        {"enemy bullet takes no player bonus", "EnemyBullet", {{k::Control, 2}, {k::kAttack, 1}}, 20},
        {"no keys", "PlayerRocket", {}, 20},
    };
    int n = 0;
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The store outlives the row, so without this reset the levels of an earlier row would add
        // to this one.
        for (profile::IntKey key : {k::Control, k::Lattack, k::attack11, k::kAttack, k::qAttackBoost})
            profile::set(store, key, 0);
        for (const auto& [key, value] : c.keys) profile::set(store, key, value);
        Damage& t = projectileTemplate("Shot" + std::to_string(n++), c.tag);
        // `n` has already been advanced, so the shots stand at z = 1000, 2000 and so on, far from
        // each other.
        Damage& shot = fire(t, {0.0f, 0.0f, 1000.0f * static_cast<float>(n)});
        run();
        EXPECT_EQ(shot.DamageBase::Damage, c.expected);
        EXPECT_EQ(t.DamageBase::Damage, 20) << "the template keeps its own value";
    }
}

TEST_F(DamageTest, BonusIsAddedOnceToAPooledProjectileHowOftenItIsReused) {
    profile::set(store, profile::keys::Control, 2);
    // `Pool` is dereferenced below, so the weapon system has to be set up and stepped once before
    // that.
    weaponSystem(true);
    run();
    Damage& t = projectileTemplate("Bullet");
    t.object().addComponent<ObjectPool>();
    engine::SceneObject* first =
        OrdnexWeaponSystem::WeaponSystem::Pool->Instantiate(t.object(), {}, engine::Quaternion::identity());
    ASSERT_NE(first, nullptr);
    // Each round lets the projectile live a frame, returns it to the pool and takes it out again.
    // The pool must give back the same object, or the test would be looking at a fresh copy with
    // nothing to accumulate.
    for (int use = 0; use < 3; ++use) {
        run();
        first->getComponent<ObjectPool>()->Destroying();
        engine::SceneObject* again = OrdnexWeaponSystem::WeaponSystem::Pool->Instantiate(
            t.object(), {}, engine::Quaternion::identity());
        ASSERT_EQ(again, first);
    }
    run();
    // 20 plus 2 for two levels of `Control`. The object has been through four spells of use, so a
    // bonus added on each would have given 20 + 4*2 = 28.
    EXPECT_EQ(first->getComponent<Damage>()->DamageBase::Damage, 22);
}

// `position` is also the offset from the blast, since the rocket is fired at the origin.
// `expectedHP` counts down from a victim's default of 100.
struct AreaCase {
    const char* label;
    const char* tag;
    engine::Vector3 position;
    bool isOwner;
    int colliders;
    int expectedHP;
};

TEST_F(DamageTest, AreaDamageSparesTheOwnerAndIgnoredTagsButNotTheOwnSide) {
    // With a radius of 10 and 20 damage, one collider in reach leaves 80 and two leave 60. The
    // owner, 2 away, and its ally, 6 away, both carry the tag "Player", so the owner must be
    // spared by identity and not by tag.
    const AreaCase cases[] = {
        {"owner inside the radius", "Player", {2.0f, 0.0f, 0.0f}, true, 1, 100},
        {"enemy inside", "Enemy", {0.0f, 5.0f, 0.0f}, false, 1, 80},
        {"ally of the owner inside", "Player", {0.0f, 0.0f, -6.0f}, false, 1, 80},
        {"ignored tag inside", "Ground", {3.0f, 3.0f, 0.0f}, false, 1, 100},
        {"outside the radius", "Enemy", {30.0f, 0.0f, 0.0f}, false, 1, 100},
        {"two colliders, two hits", "Enemy", {-4.0f, 0.0f, 0.0f}, false, 2, 60},
    };
    // Filled in the order of `cases`, so one index serves both in the final loop.
    std::vector<DamageManager*> victims;
    engine::SceneObject* owner = nullptr;
    for (const AreaCase& c : cases) {
        victims.push_back(&victim(c.label, c.position, c.tag, c.colliders));
        if (c.isOwner) owner = &victims.back()->object();
    }
    Damage& t = projectileTemplate("Rocket", "PlayerRocket");
    t.Explosive = true;
    t.DamageRadius = 10.0f;
    t.IgnoreTag = {"Ground"};
    Damage& rocket = fire(t);
    rocket.Owner = owner;
    run();
    // Has to come after the frame above, in which the projectile takes up its bonus; set earlier,
    // the value could be raised again.
    rocket.DamageBase::Damage = 20; // leave the bonus out of the sums
    rocket.Active();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(victims[i]->HP, cases[i].expectedHP) << cases[i].label;
}

// The push has its own radius, apart from the damage radius. The near body's centre is 5 away,
// beyond `DamageRadius` 1 but within `ExplosionRadius` 10, and is pushed along +x, away from the
// blast; the far one at 15 stays at rest.
TEST_F(DamageTest, AreaForcePushesBodiesWithinTheExplosionRadiusOnly) {
    engine::SceneObject& near = target("Near", {5.0f, 0.0f, 0.0f});
    near.addComponent<engine::SphereCollider>();
    // Without gravity, the explosion is the one thing here that gives the bodies a velocity, so
    // the far one can be compared with zero.
    near.addComponent<engine::RigidBody>().setUseGravity(false);
    engine::SceneObject& far = target("Far", {15.0f, 0.0f, 0.0f});
    far.addComponent<engine::SphereCollider>();
    far.addComponent<engine::RigidBody>().setUseGravity(false);
    Damage& t = projectileTemplate("Rocket");
    t.Explosive = true;
    t.ExplosionRadius = 10.0f;
    t.DamageRadius = 1.0f;
    Damage& rocket = fire(t);
    run();
    rocket.Active();
    // The velocities are read after another frame, so that the physics step has taken in the
    // force.
    run();
    EXPECT_GT(near.getComponent<engine::RigidBody>()->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(far.getComponent<engine::RigidBody>()->velocity().length(), 0.0f);
}

// `detonates` is read as a pending destroy right after the contact, with no frame run in between.
struct ContactCase {
    const char* label;
    const char* otherTag;
    bool explosive;
    bool hitedActive;
    bool onChildCollider;
    int expectedHP;
    bool detonates;
};

TEST_F(DamageTest, ContactDamagesAndDetonatesUnlessTheOtherIsIgnored) {
    // A hit costs 20 of 100 points. Having the projectile's own tag is enough to be ignored,
    // though `IgnoreTag` lists just "Ground". The explosive row detonates but leaves the victim at
    // 100, because it stands 500 away from the blast.
    const ContactCase cases[] = {
        {"enemy", "Enemy", false, true, false, 80, true},
        {"ignored tag", "Ground", false, true, false, 100, false},
        {"same tag as the projectile", "PlayerBullet", false, true, false, 100, false},
        {"explosive: no direct hit, area only (victim far away)", "Enemy", true, true, false, 100, true},
        {"contact switched off", "Enemy", false, false, false, 100, false},
        {"child collider: the body's object is hit", "Enemy", false, true, true, 80, true},
    };
    int n = 0;
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.label);
        DamageManager& hit = victim("Victim" + std::to_string(n), {500.0f, 0.0f, 0.0f}, c.otherTag);
        engine::RigidBody& body = hit.object().addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        // The wing has a collider but no hit points of its own, and another tag than its parent.
        // Damage can reach the victim here by way of the contact's rigid body.
        engine::SceneObject& wing = scene().createObject("Wing", &hit.object());
        wing.setTag("Untagged");
        auto& wingCollider = wing.addComponent<engine::SphereCollider>();

        Damage& t = projectileTemplate("Bullet" + std::to_string(n++));
        t.Explosive = c.explosive;
        t.HitedActive = c.hitedActive;
        t.IgnoreTag = {"Ground"};
        Damage& shot = fire(t);
        shot.DamageBase::Damage = 20;

        // The contact is filled in by hand, as physics would report it. `rigidBody` names the
        // victim's body in every row, while `collider` and `object` name the part touched, which
        // may be the wing.
        engine::Collision contact;
        contact.rigidBody = &body;
        contact.collider = c.onChildCollider ? static_cast<engine::Collider*>(&wingCollider)
                                             : hit.object().getComponent<engine::Collider>();
        contact.object = c.onChildCollider ? &wing : &hit.object();
        shot.onCollisionEnter(contact);
        EXPECT_EQ(hit.HP, c.expectedHP);
        EXPECT_EQ(shot.object().pendingDestroy(), c.detonates);
    }
}

// The first contact uses the projectile up: A drops from 100 to 80, and B, reported before the
// object is actually destroyed, keeps its 100. A single effect shows that the second contact did
// not detonate it again.
TEST_F(DamageTest, ManyContactsInOneStepDetonateOnce) {
    DamageManager& a = victim("A", {100.0f, 0.0f, 0.0f});
    DamageManager& b = victim("B", {-100.0f, 0.0f, 0.0f});
    engine::SceneObject& boom = templ("Boom");
    Damage& t = projectileTemplate("Bullet", "EnemyBullet");
    t.Effect = &boom;
    Damage& shot = fire(t);
    for (DamageManager* d : {&a, &b}) {
        engine::Collision contact;
        contact.object = &d->object();
        contact.collider = d->object().getComponent<engine::Collider>();
        shot.onCollisionEnter(contact);
    }
    EXPECT_EQ(a.HP, 80);
    EXPECT_EQ(b.HP, 100);
    EXPECT_EQ(countLive("Boom"), 1);
}

// `framesGone` is counted from the firing, not from `framesStillFlying`; a negative value means
// the projectile is not expected to go off by time.
struct TimerCase {
    const char* label;
    bool hitedActive;
    float timeActive;
    int framesStillFlying; // still there after this many frames
    int framesGone;        // detonated after this many
};

TEST_F(DamageTest, TimedDetonation) {
    // The frame counts bracket the delay instead of hitting it exactly. At 0.02 s a frame, 0.5 s
    // is 25 frames, between 20 and 30, and 1 s is 50 frames, between 45 and 55.
    const TimerCase cases[] = {
        {"no contact, no delay: first frame", false, 0.0f, 0, 1},
        {"contact with delay also goes off by time", true, 0.5f, 20, 30},
        {"no contact with delay", false, 1.0f, 45, 55},
        {"contact without delay never goes off by time", true, 0.0f, 200, -1},
    };
    int n = 0;
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.label);
        Damage& t = projectileTemplate("Shell" + std::to_string(n++), "EnemyBullet");
        t.HitedActive = c.hitedActive;
        t.TimeActive = c.timeActive;
        // The `Ref` reads as null once the object is destroyed, so it can be asked after the
        // frames in which a plain pointer would dangle.
        engine::Ref<engine::SceneObject> shot(fire(t).object());
        run(c.framesStillFlying);
        EXPECT_NE(shot.get(), nullptr);
        if (c.framesGone < 0) continue;
        run(c.framesGone - c.framesStillFlying);
        EXPECT_EQ(shot.get(), nullptr);
    }
}

TEST_F(DamageTest, DetonationEffectLastsThreeSecondsWithoutAPool) {
    engine::SceneObject& boom = templ("Boom");
    Damage& t = projectileTemplate("Bullet", "EnemyBullet");
    t.Effect = &boom;
    Damage& shot = fire(t, {1.0f, 2.0f, 3.0f}, engine::Quaternion::euler(0.0f, 90.0f, 0.0f));
    shot.Active();
    engine::SceneObject* effect = scene().find("Boom");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(effect->transform().position(), {1.0f, 2.0f, 3.0f}));
    // At 0.02 s a frame this is 2.9 s, and the ten frames after it make 3.1 s, one on each side of
    // the three seconds.
    run(145);
    EXPECT_EQ(countLive("Boom"), 1);
    run(10);
    EXPECT_EQ(countLive("Boom"), 0);
}

struct RayCase {
    const char* label;
    bool rayChecker;
    int wallOwner; // 0 nobody, 1 the projectile's owner, 2 the projectile itself
    bool detonates;
};

TEST_F(DamageTest, RayCheckCatchesThinTargetsPassedBetweenFrames) {
    const RayCase cases[] = {
        {"wall crossed", true, 0, true},
        {"no ray check", false, 0, false},
        {"wall belongs to the owner", true, 1, false},
        {"wall belongs to the projectile", true, 2, false},
    };
    int n = 0;
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        const float x = 100.0f * static_cast<float>(n);
        engine::SceneObject& owner = aircraft("Owner" + std::to_string(n));
        // Lifted 50 above the flight path, so that the wall is what the ray can meet.
        owner.transform().setPosition({x, 50.0f, 0.0f});
        Damage& t = projectileTemplate("Fast" + std::to_string(n++));
        t.RayChecker = c.rayChecker;
        Damage& shot = fire(t, {x, 0.0f, 0.0f});
        shot.Owner = &owner;
        engine::SceneObject* parent = c.wallOwner == 1 ? &owner : c.wallOwner == 2 ? &shot.object() : nullptr;
        engine::SceneObject& wall = scene().createObject("Wall", parent);
        wall.transform().setPosition({x, 0.0f, 5.0f});
        wall.addComponent<engine::BoxCollider>().size = {4.0f, 4.0f, 0.1f};
        DamageManager& wallHP = wall.addComponent<DamageManager>();
        // The projectile needs a frame at its starting point, so that the next one has a path from
        // z = 0 to z = 10 to check. The wall at z = 5 must not have set it off yet.
        run();
        ASSERT_NE(shot.object().pendingDestroy(), true);
        // One frame's travel jumps right over the wall.
        shot.transform().setPosition({x, 0.0f, 10.0f});
        // As a child of the projectile the wall was carried along by the jump, so it is put back
        // into the path at z = 5.
        if (c.wallOwner == 2) wall.transform().setPosition({x, 0.0f, 5.0f});
        engine::Ref<engine::SceneObject> ref(shot.object());
        run();
        EXPECT_EQ(ref.get() == nullptr, c.detonates);
        EXPECT_EQ(wallHP.HP, 100) << "a ray hit of a plain projectile deals nothing itself";
    }
}

// Asks the template directly, with no shot fired. An empty list lets "Ground" through; once listed
// it is refused, while the unlisted "Enemy" still passes.
TEST_F(DamageTest, DamageCheckFollowsTheIgnoreList) {
    Damage& d = projectileTemplate("Bullet");
    engine::SceneObject& ground = target("Ground", {}, "Ground");
    engine::SceneObject& enemy = target("Enemy", {}, "Enemy");
    EXPECT_TRUE(d.DoDamageCheck(ground));
    d.IgnoreTag = {"Player", "Ground"};
    EXPECT_FALSE(d.DoDamageCheck(ground));
    EXPECT_TRUE(d.DoDamageCheck(enemy));
}

} // namespace

namespace {

struct IdleCase {
    const char* label;
    bool poolRegistered;
    bool handedOut; // spawned through the pool (in use) rather than copied
    bool detonates;
};

// A pooled projectile waiting in a registered pool does nothing; without a pool the same template is a
// plain copy and works like any other projectile.
TEST_F(DamageTest, PooledProjectilesActOnlyWhileInUse) {
    // The rows differ in how the copy is made, not in the projectile: with contact off and no
    // delay set it should go off in its first frame. The middle row survives because its copy was
    // made past the registered pool and so is not in use.
    const IdleCase cases[] = {
        {"no pool: plain copy", false, false, true},
        {"pool, copy never handed out", true, false, false},
        {"pool, handed out", true, true, true},
    };
    int n = 0;
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // `Pool` is static and keeps the pool of an earlier row, so it is cleared before this row
        // decides whether to register one.
        OrdnexWeaponSystem::WeaponSystem::Pool = nullptr;
        if (c.poolRegistered) {
            weaponSystem(true);
            run();
        }
        Damage& t = projectileTemplate("Timed" + std::to_string(n++), "EnemyBullet");
        t.HitedActive = false;
        t.object().addComponent<ObjectPool>();
        engine::SceneObject* shot = c.handedOut ? OrdnexWeaponSystem::WeaponSystem::Pool->Instantiate(
                                                      t.object(), {}, engine::Quaternion::identity())
                                                : &fire(t).object();
        ASSERT_NE(shot, nullptr);
        engine::Ref<engine::SceneObject> ref(shot);
        run();
        EXPECT_EQ(ref.get() == nullptr, c.detonates);
    }
}

} // namespace
