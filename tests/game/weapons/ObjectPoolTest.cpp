/*
 * Drives the pool through request, return, reuse and expiry. Instantiate looks for a resting
 * object made from the same template and otherwise makes a copy, which it adds to usedObject.
 * Destroying sends an object back: it is reset, deactivated and kept for the next request. A
 * lifetime that runs out destroys the object instead, leaving an empty entry in the list that
 * later requests must pass over. The manager has to run a frame before it hands anything out.
 */
#include "weapons/ObjectPool.h"

#include "WeaponTestSupport.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/ObjectPoolManager.h"

namespace {

using OrdnexWeaponSystem::ObjectPool;
using OrdnexWeaponSystem::ObjectPoolManager;
using OrdnexWeaponSystem::WeaponSystem;
using weapontest::WeaponFixture;

const engine::Quaternion Level = engine::Quaternion::identity();

class ObjectPoolTest : public WeaponFixture {
protected:
    // The manager is returned through the static registry, so weaponSystem(true) must have filled
    // the registry before the pointer is followed.
    ObjectPoolManager& pool() {
        weaponSystem(true);
        run(); // the manager makes its list when it starts
        return *WeaponSystem::Pool;
    }

    // A poolable template with every part the pool looks after.
    engine::SceneObject& pooledTemplate(const std::string& name, float lifeTime = 0.0f) {
        engine::SceneObject& t = templ(name);
        // A scale of 2 and a trail time of 0.75 are recognisable values: a reset to some fixed
        // number instead of the template's own would show up in the tests.
        t.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        t.addComponent<engine::MeshRenderer>().mesh = "cube";
        t.addComponent<engine::RigidBody>().setUseGravity(false);
        t.addComponent<engine::LineRenderer>();
        t.addComponent<engine::ParticleEffect>();
        t.addComponent<engine::TrailRenderer>().time = 0.75f;
        t.addComponent<ObjectPool>().LifeTime = lifeTime;
        return t;
    }
};

// The manager is added directly here, because pool() would already have run the frame that starts
// it. Until then a request yields null, which callers have to expect.
TEST_F(ObjectPoolTest, NothingIsHandedOutBeforeTheManagerStarts) {
    engine::SceneObject& o = scene().createObject("Pool");
    ObjectPoolManager& manager = o.addComponent<ObjectPoolManager>();
    engine::SceneObject& t = pooledTemplate("Flash");
    EXPECT_EQ(manager.Instantiate(t, {}, Level), nullptr);
    run();
    EXPECT_NE(manager.Instantiate(t, {}, Level), nullptr);
}

TEST_F(ObjectPoolTest, ReturnedObjectIsReusedOnlyForItsOwnTemplate) {
    ObjectPoolManager& manager = pool();
    engine::SceneObject& flash = pooledTemplate("Flash");
    engine::SceneObject& smoke = pooledTemplate("Smoke");

    engine::SceneObject* first = manager.Instantiate(flash, {1.0f, 0.0f, 0.0f}, Level);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(manager.Instantiate(flash, {}, Level), first) << "in use, so a second copy is made";
    first->getComponent<ObjectPool>()->Destroying();
    EXPECT_FALSE(first->activeSelf());

    engine::SceneObject* other = manager.Instantiate(smoke, {}, Level);
    EXPECT_NE(other, first) << "another template never takes it";
    // The second spawn uses another position and a quarter turn, so a reused object that kept its
    // old pose would be caught.
    const engine::Quaternion turned = engine::Quaternion::euler(0.0f, 90.0f, 0.0f);
    engine::SceneObject* again = manager.Instantiate(flash, {0.0f, 5.0f, 0.0f}, turned);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(first->getComponent<ObjectPool>()->Active);
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(first->transform().position(), {0.0f, 5.0f, 0.0f}));
    EXPECT_TRUE(engine::Quaternion::approximatelyEqual(first->transform().rotation(), turned));
    // Four requests leave three entries: two flashes and one smoke. The fourth was met by the
    // returned flash and added nothing.
    EXPECT_EQ(manager.usedObject.size(), 3u);
}

// The component references are fetched once and stay usable throughout, since returning and
// respawning keep the same object. What a return clears, the next spawn has to restore, so both
// halves are checked on the same parts.
TEST_F(ObjectPoolTest, ReturningResetsTheObjectAndSpawningWakesItAgain) {
    ObjectPoolManager& manager = pool();
    engine::SceneObject& t = pooledTemplate("Debris");
    engine::SceneObject& o = *manager.Instantiate(t, {0.0f, 10.0f, 0.0f}, Level);
    auto& body = *o.getComponent<engine::RigidBody>();
    auto& trail = *o.getComponent<engine::TrailRenderer>();
    auto& particles = *o.getComponent<engine::ParticleEffect>();
    auto& line = *o.getComponent<engine::LineRenderer>();
    EXPECT_TRUE(particles.isPlaying());

    body.setVelocity({0.0f, 0.0f, 30.0f});
    // Five frames at 30 units per second carry the object about 3 units along z and give the trail
    // points, so that the reset has something to undo.
    run(5);
    o.transform().setLocalScale({7.0f, 7.0f, 7.0f});
    ASSERT_FALSE(trail.points().empty());

    o.getComponent<ObjectPool>()->Destroying();
    EXPECT_FALSE(o.getComponent<engine::MeshRenderer>()->visible);
    // The return puts the object back where it was spawned, not where it had flown to.
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(o.transform().position(), {0.0f, 10.0f, 0.0f}));
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(o.transform().localScale(), {2.0f, 2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(body.velocity().length(), 0.0f);
    // The trail time is set to zero on return, so the template's 0.75 has to be remembered
    // elsewhere for the next spawn to bring it back.
    EXPECT_FLOAT_EQ(trail.time, 0.0f);
    EXPECT_TRUE(trail.points().empty());
    EXPECT_FALSE(particles.isPlaying());
    ASSERT_EQ(line.positionCount(), 2);
    // Both ends of the line rest on one point, so no stretched line from the last use shows when
    // the object wakes.
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(line.positions[1], {0.0f, 10.0f, 0.0f}));

    ASSERT_EQ(manager.Instantiate(t, {3.0f, 0.0f, 0.0f}, Level), &o);
    EXPECT_TRUE(o.getComponent<engine::MeshRenderer>()->visible);
    EXPECT_FLOAT_EQ(trail.time, 0.75f);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(line.positions[0], {3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(o.transform().localScale(), {2.0f, 2.0f, 2.0f}));
}

TEST_F(ObjectPoolTest, LifetimeEndsTheObjectForGoodAndTheNextRequestMakesANewOne) {
    ObjectPoolManager& manager = pool();
    engine::SceneObject& t = pooledTemplate("MuzzleFlash");
    engine::Ref<engine::SceneObject> first(manager.Instantiate(t, {}, Level, 2.0f));
    EXPECT_FLOAT_EQ(first->getComponent<ObjectPool>()->LifeTime, 2.0f);
    // Two seconds are 100 frames: the object is there after 95 and gone after 105. The Ref turns
    // null on destruction, where a plain pointer would dangle.
    run(95);
    EXPECT_NE(first.get(), nullptr);
    run(10);
    EXPECT_EQ(first.get(), nullptr);
    engine::SceneObject* next = manager.Instantiate(t, {}, Level, 2.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(manager.usedObject.size(), 2u) << "the old entry stays and is skipped";
}

TEST_F(ObjectPoolTest, ObjectsThatLeftThePoolAreDroppedFromItsListAsItGrows) {
    // A gun fires for a minute: each round lives 0.1 s. The list must hold what lives, not every round.
    ObjectPoolManager& manager = pool();
    engine::SceneObject& t = pooledTemplate("Round");
    std::vector<engine::Ref<engine::SceneObject>> recent;
    for (int shot = 0; shot < 3000; ++shot) {
        // At 0.02 s a frame a round lives about five frames, so only a handful exist at once. Refs
        // are kept for all 3000, and those of expired rounds simply test as null.
        recent.emplace_back(manager.Instantiate(t, {}, Level, 0.1f));
        run(1);
    }
    // The bound is loose on purpose: entries may pile up for a while before they are dropped, but
    // a list that kept every round would reach 3000.
    EXPECT_LT(manager.usedObject.size(), 600u);
    // Every round still in the air is listed, in the order it was made.
    std::vector<const ObjectPool*> live;
    for (const auto& ref : recent)
        if (ref) live.push_back(ref->getComponent<ObjectPool>());
    // Without a living round the comparison below would match two empty lists and prove nothing.
    ASSERT_FALSE(live.empty());
    std::vector<const ObjectPool*> listed;
    for (const auto& entry : manager.usedObject)
        if (entry) listed.push_back(entry.get());
    // Comparing whole sequences catches a living round that was dropped, one listed twice and a
    // changed order alike.
    EXPECT_EQ(listed, live);
}

// Both frame counts run from the spawn. A 0.4 s timer ends near frame 20, so the object must exist
// at 15 and be gone by 25.
struct LifeCase {
    const char* label;
    float own;       // the template's LifeTime
    float requested; // -1: the three-argument form
    // This is the LifeTime stored after the spawn, not the moment the object ends: the last case
    // stores 2.0 yet ends after 0.4 s.
    float expected;
    int framesAlive; // frames after which it still exists
    int framesGone;  // -1: never within the test
};

TEST_F(ObjectPoolTest, RequestedLifetimeReplacesTheObjectsOwn) {
    const LifeCase cases[] = {
        {"own lifetime kept", 1.0f, -1.0f, 1.0f, 45, 55},
        {"requested replaces own", 1.0f, 0.4f, 0.4f, 15, 25},
        {"no timer", 0.0f, -1.0f, 0.0f, 200, -1},
        // A new copy is enabled before the spawn sets its lifetime: its own timer runs too, and the
        // first timer to end wins.
        {"zero requested: the own timer of a new copy still runs", 1.0f, 0.0f, 0.0f, 45, 55},
        {"longer requested: the own timer ends it first", 0.4f, 2.0f, 2.0f, 15, 25},
    };
    ObjectPoolManager& manager = pool();
    int n = 0;
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& t = pooledTemplate("Timed" + std::to_string(n++), c.own);
        // Zero is a real request and overwrites the stored lifetime, so the marker for the shorter
        // call has to be a negative number.
        engine::SceneObject* made = c.requested == -1.0f ? manager.Instantiate(t, {}, Level)
                                                         : manager.Instantiate(t, {}, Level, c.requested);
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->getComponent<ObjectPool>()->LifeTime, c.expected);
        engine::Ref<engine::SceneObject> ref(made);
        run(c.framesAlive);
        EXPECT_NE(ref.get(), nullptr);
        if (c.framesGone < 0) continue;
        // framesAlive frames have already run, so just the difference is left.
        run(c.framesGone - c.framesAlive);
        EXPECT_EQ(ref.get(), nullptr);
    }
}

TEST_F(ObjectPoolTest, ReturnedObjectKeepsNoRunningTimer) {
    ObjectPoolManager& manager = pool();
    engine::SceneObject& t = pooledTemplate("Flash");
    engine::Ref<engine::SceneObject> o(manager.Instantiate(t, {}, Level, 0.5f));
    run(5);
    o->getComponent<ObjectPool>()->Destroying();
    // The timer would have ended at frame 25. By frame 55 it has had every chance to strike, and
    // the resting object must still be there to be reused.
    run(50);
    ASSERT_NE(o.get(), nullptr) << "resting in the pool, not ended by the old timer";
    EXPECT_EQ(manager.Instantiate(t, {}, Level, 0.0f), o.get());
}

// Without the component there is nothing to return or track. The requested position is used, but
// the requested rotation is ignored in favour of the template's 30 degrees, and the list stays
// empty.
TEST_F(ObjectPoolTest, TemplatesWithoutPoolComponentAreCopiedUntrackedWithTheirOwnRotation) {
    ObjectPoolManager& manager = pool();
    engine::SceneObject& t = templ("Plain");
    t.transform().setRotation(engine::Quaternion::euler(0.0f, 30.0f, 0.0f));
    engine::SceneObject* made =
        manager.Instantiate(t, {4.0f, 0.0f, 0.0f}, engine::Quaternion::euler(90, 0, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(made->transform().position(), {4.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(engine::Quaternion::approximatelyEqual(made->transform().rotation(),
                                                       engine::Quaternion::euler(0.0f, 30.0f, 0.0f)));
    EXPECT_TRUE(manager.usedObject.empty());
}

TEST_F(ObjectPoolTest, ClearedPoolNoLongerReusesEarlierObjects) {
    ObjectPoolManager& manager = pool();
    engine::SceneObject& t = pooledTemplate("Flash");
    engine::SceneObject* first = manager.Instantiate(t, {}, Level);
    first->getComponent<ObjectPool>()->Destroying();
    // Reuse works through the list alone, so once it is emptied the returned object can no longer
    // be found and the same template gets a new copy.
    manager.ClearPool();
    EXPECT_TRUE(manager.usedObject.empty());
    EXPECT_NE(manager.Instantiate(t, {}, Level), first);
}

TEST_F(ObjectPoolTest, SetDestroyEndsTheObjectAfterTheGivenTime) {
    ObjectPoolManager& manager = pool();
    engine::SceneObject& t = pooledTemplate("Flash");
    engine::Ref<engine::SceneObject> o(manager.Instantiate(t, {}, Level));
    // The template's lifetime is 0, so this is the sole timer: 0.3 s is 15 frames, between the
    // checks at 10 and 20.
    o->getComponent<ObjectPool>()->SetDestroy(0.3f);
    run(10);
    EXPECT_NE(o.get(), nullptr);
    run(10);
    EXPECT_EQ(o.get(), nullptr);
}

} // namespace
