/*
 * Kills objects carrying a `DamageManager` and checks what becomes of them: a pooled one is
 * switched off and reused with full hit points, an unpooled one is destroyed, and a death effect
 * is spawned through the pool or as a plain copy. `SetUp` registers the counter type and brings up
 * the weapon system, which must happen before a test builds a template or asks
 * `WeaponSystem::Pool` for a copy. Damage arrives as messages or through a direct `Dead` call, and
 * `PoolDeathCounter`, sitting on the same object, records the death message that follows.
 */
#include "weapons/DamageManager.h"

#include "WeaponTestSupport.h"
#include "platform/core/Messages.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"
#include "weapons/DamagePack.h"
#include "weapons/ObjectPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponMessages.h"

namespace {

using OrdnexWeaponSystem::DamageManager;
using OrdnexWeaponSystem::DamagePack;
using OrdnexWeaponSystem::ObjectPool;
using OrdnexWeaponSystem::WeaponSystem;
using weapontest::WeaponFixture;

const engine::Quaternion Level = engine::Quaternion::identity();

// Listens for the death message on the dying object and notes whether that object was still active
// at the time.
class PoolDeathCounter : public engine::Component {
    VOLANTIS_COMPONENT(PoolDeathCounter)
public:
    int deaths = 0;
    // Starts as true, so a check for false also fails if the message never came.
    bool activeWhenTold = true;
    void OnDead() {
        ++deaths;
        activeWhenTold = object().activeInHierarchy();
    }
    // Messages find their handler through this registration; without it `OnDead` would not be
    // called and `deaths` would stay 0.
    void reflect(engine::Reflector& r) override { r.method(msgs::OnDead, &PoolDeathCounter::OnDead); }
};

class PooledDeathTest : public WeaponFixture {
protected:
    void SetUp() override {
        engine::TypeRegistry::instance().add<PoolDeathCounter>(); // templates are copied by type name
        weaponSystem(true);
        run();
    }

    // A drone template with hit points, optionally poolable, with every death-effect slot set to `effect`.
    engine::SceneObject& droneTemplate(bool pooled, engine::SceneObject* effect = nullptr) {
        engine::SceneObject& t = templ(pooled ? "PooledDrone" : "Drone");
        if (pooled) t.addComponent<ObjectPool>();
        DamageManager& d = t.addComponent<DamageManager>();
        d.HP = 10;
        // Filling all six slots with one effect makes the result independent of which slot a death
        // picks. With null, the default, no effect is set.
        for (auto* slot : {&d.Effect, &d.Effect1, &d.Effect2, &d.Effect3, &d.Effect4, &d.Effect5})
            *slot = effect;
        t.addComponent<PoolDeathCounter>();
        return t;
    }
};

TEST_F(PooledDeathTest, DyingPooledObjectIsDeactivatedToldAndReusedForItsTemplate) {
    engine::SceneObject& t = droneTemplate(true);
    engine::SceneObject* drone = WeaponSystem::Pool->Instantiate(t, {5.0f, 0.0f, 0.0f}, Level);
    ASSERT_NE(drone, nullptr);
    // Exactly the 10 hit points of the template. The checks that follow run without a frame
    // between, so going back to the pool and telling the object must both happen inside this call.
    engine::sendMessage(*drone, msgs::ApplyDamage, DamagePack{10, nullptr});
    EXPECT_FALSE(drone->activeSelf());
    EXPECT_FALSE(drone->getComponent<ObjectPool>()->Active);
    EXPECT_EQ(drone->getComponent<PoolDeathCounter>()->deaths, 1);
    EXPECT_FALSE(drone->getComponent<PoolDeathCounter>()->activeWhenTold)
        << "told after going back to the pool";
    engine::Ref<engine::SceneObject> ref(drone);
    run(3);
    ASSERT_NE(ref.get(), nullptr) << "kept for reuse, not destroyed";
    EXPECT_EQ(WeaponSystem::Pool->Instantiate(t, {0.0f, 0.0f, 9.0f}, Level), drone);
    EXPECT_TRUE(drone->activeSelf());
}

TEST_F(PooledDeathTest, AReusedObjectComesBackWithItsTemplatesHitPoints) {
    struct Case {
        const char* what;
        int finalBlow; // damage of the killing hit on 10 hit points
    };
    // The blows leave 0 and 10 - 25 = -15. Starting again from either must give the template's 10,
    // not a value carried over.
    for (const Case& c : {Case{"died at exactly 0", 10}, Case{"died below 0", 25}}) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& t = droneTemplate(true);
        engine::SceneObject* first = WeaponSystem::Pool->Instantiate(t, {5.0f, 0.0f, 0.0f}, Level);
        ASSERT_NE(first, nullptr);
        engine::sendMessage(*first, msgs::ApplyDamage, DamagePack{c.finalBlow, nullptr});
        run();
        engine::SceneObject* again = WeaponSystem::Pool->Instantiate(t, {6.0f, 0.0f, 0.0f}, Level);
        ASSERT_EQ(again, first) << "the pool hands the same object out again";
        auto* hp = again->getComponent<DamageManager>();
        EXPECT_EQ(hp->HP, 10);
        // 10 - 4 = 6 keeps it alive, and the 6 of the next hit brings it to exactly 0.
        engine::sendMessage(*again, msgs::ApplyDamage, DamagePack{4, nullptr});
        EXPECT_TRUE(again->activeSelf()) << "a small hit no longer kills it";
        engine::sendMessage(*again, msgs::ApplyDamage, DamagePack{6, nullptr});
        EXPECT_FALSE(again->activeSelf()) << "and it can die again";
        // Reuse restores the hit points but not this counter, so the two deaths add up. In the
        // second case it also shows that the new template got an object of its own, since the
        // first case's drone already stood at 2.
        EXPECT_EQ(again->getComponent<PoolDeathCounter>()->deaths, 2);
        run();
    }
}

TEST_F(PooledDeathTest, UnpooledObjectIsDestroyedAtTheEndOfTheFrame) {
    engine::SceneObject& t = droneTemplate(false);
    engine::SceneObject& drone = engine.instantiate(t, {}, Level);
    engine::Ref<engine::SceneObject> ref(drone);
    // Destruction waits for the end of the frame, so the counter can still be read through `drone`
    // on the next line.
    engine::sendMessage(drone, msgs::ApplyDamageAmount, 10);
    EXPECT_EQ(drone.getComponent<PoolDeathCounter>()->deaths, 1);
    run();
    EXPECT_EQ(ref.get(), nullptr);
}

struct EffectCase {
    const char* label;
    bool poolRegistered;
    bool effectPooled;
    bool tracked; // the effect went through the pool
};

TEST_F(PooledDeathTest, DeathEffectGoesThroughThePoolOnlyWhenPoolable) {
    const EffectCase cases[] = {
        {"poolable effect, pool registered", true, true, true},
        {"plain effect, pool registered", true, false, false},
        {"poolable effect, no pool", false, true, false},
    };
    int n = 0;
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A plain effect outlives its row, so each row needs its own name for `countLive` to count
        // just its own effect.
        const std::string name = "Wreck" + std::to_string(n++);
        engine::SceneObject& effect = templ(name);
        if (c.effectPooled) effect.addComponent<ObjectPool>().LifeTime = 0.5f;
        engine::SceneObject& t = droneTemplate(false, &effect);
        engine::SceneObject& drone = engine.instantiate(t, {2.0f, 3.0f, 4.0f}, Level);
        // Kept aside because the row without a pool clears `Pool`, yet its `usedObject` list is
        // still compared and the pointer is put back after the death.
        auto* pool = WeaponSystem::Pool.get();
        if (!c.poolRegistered) WeaponSystem::Pool = nullptr;
        const std::size_t before = pool->usedObject.size();
        // Kills the drone directly, so that the effect is spawned while `Pool` is in the state
        // this row asks for.
        drone.getComponent<DamageManager>()->Dead();
        WeaponSystem::Pool = pool;
        ASSERT_EQ(countLive(name), 1);
        EXPECT_EQ(pool->usedObject.size() - before, c.tracked ? 1u : 0u);
        EXPECT_TRUE(engine::Vector3::approximatelyEqual(scene().find(name)->transform().position(),
                                                        {2.0f, 3.0f, 4.0f}));
        // A pooled effect keeps its own lifetime; a plain one is left to end itself.
        run(30);
        // At 0.02 s a frame, 30 frames are 0.6 s, past the `LifeTime` of 0.5 s. The lifetime also
        // ends the poolable effect that was copied without a pool.
        EXPECT_EQ(countLive(name), c.effectPooled ? 0 : 1);
    }
}

} // namespace
