/*
 * Checks what happens when an aircraft is hit or dies, and the small components around that:
 * spawners, a healing zone, slow motion, a push, damage taken off weapon templates. Damage goes in
 * through engine::sendMessage, and several tests read the result before another frame runs, so the
 * handlers have to finish their work inside the message. A frame is run before damage is sent, so
 * that the components have started. The fixture's enemy() builds an aircraft with 20 hit points
 * and a template in each drop slot; template names double as tags, so count() finds the copies
 * dropped into the scene.
 */
#include "EnemyTestSupport.h"
#include "aircraft/PlayerManager.h"
#include "enemies/AddForce.h"
#include "enemies/DamageDecay.h"
#include "enemies/EnemyDead.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EntryDamage.h"
#include "enemies/FlightOnHit.h"
#include "enemies/HealActive.h"
#include "enemies/PlayerDead.h"
#include "enemies/SloMoExplosion.h"
#include "enemies/Spawner.h"
#include "platform/core/Messages.h"
#include "platform/physics/Collider.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/GameUI.h"
#include "weapons/Damage.h"
#include "weapons/DamagePack.h"
#include "weapons/WeaponMessages.h"

#include <map>

namespace {

using enemytest::EnemyTest;
using engine::Vector3;
using VolantisKit::EnemyDead;
using VolantisKit::GameManager;

class DeathHandlersTest : public EnemyTest {
protected:
    GameManager& manager() {
        engine::SceneObject& o = scene().createObject("GameManager");
        auto& m = o.addComponent<GameManager>();
        m.KillsPerLevel = 100;
        return m;
    }
    // Templates live outside the scene, so findAllWithTag() on the scene meets the spawned copies
    // and not the originals, even though enemy() creates a new set on each call.
    engine::SceneObject& pickupTemplate(const std::string& name) {
        engine::SceneObject& t = engine.templates().create(name);
        t.setTag(name);
        return t;
    }
    EnemyDead& enemy(const std::string& name = "Enemy1") {
        VolantisKit::FlightSystem& f = aircraft(name, "Enemy", {0, 300, 0});
        f.HP = 20;
        auto& dead = f.object().addComponent<EnemyDead>();
        dead.Coin = &pickupTemplate("Coin");
        dead.HP = &pickupTemplate("HP");
        dead.Boost = &pickupTemplate("Boost");
        dead.Diamond = &pickupTemplate("Diamond");
        dead.RedDiamond = &pickupTemplate("RedDiamond");
        dead.Ulti = &pickupTemplate("Ulti");
        dead.SkinStar = &pickupTemplate("SkinStar");
        return dead;
    }
    int count(const std::string& tag) { return static_cast<int>(scene().findAllWithTag(tag).size()); }
};

// The cases differ in the killer. The player object carries PlayerManager, the wingman has the tag
// Friend and no such component, and the plain amount names no killer at all. Of the three deaths
// one is counted in Killed.
TEST_F(DeathHandlersTest, OnlyThePlayersKillsScore) {
    GameManager& m = manager();
    engine::SceneObject& player = target("Plane1", {0, 0, 0});
    player.addComponent<PlayerManager>();
    engine::SceneObject& wingman = target("Ally", {0, 0, 0}, "Friend");
    run();
    struct Case {
        const char* what;
        engine::SceneObject* killer;
        bool plainInt;
        int score;
    };
    const Case cases[] = {
        {"the player's bullet", &player, false, 250},
        {"a wingman's bullet", &wingman, false, 0},
        {"the scenery", nullptr, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = m.Score;
        EnemyDead& dead = enemy();
        run();
        if (c.plainInt)
            engine::sendMessage(dead.object(), msgs::ApplyDamageAmount, 100);
        else
            engine::sendMessage(dead.object(), msgs::ApplyDamage,
                                OrdnexWeaponSystem::DamagePack{100, c.killer});
        EXPECT_EQ(m.Score - before, c.score);
        run();
    }
    EXPECT_EQ(m.Killed, 1);
}

TEST_F(DeathHandlersTest, EachDeathIsCountedOnceEvenWhenMoreRoundsHitInTheSameFrame) {
    GameManager& m = manager();
    engine::SceneObject& player = target("Plane1", {0, 0, 0});
    player.addComponent<PlayerManager>();
    EnemyDead& dead = enemy();
    run();
    // HP goes 20, 10, 0; without a frame in between the object is still there to receive the last
    // two rounds, which must not count again.
    for (int i = 0; i < 4; ++i)
        engine::sendMessage(dead.object(), msgs::ApplyDamage, OrdnexWeaponSystem::DamagePack{10, &player});
    EXPECT_EQ(m.Killed, 1) << "20 hit points: two rounds kill, the next two hit a wreck";
}

TEST_F(DeathHandlersTest, DropTableMapsEveryDrawToItsSlot) {
    EnemyDead& dead = enemy();
    std::map<std::string, int> counts;
    // 0 to 119 are the 120 draws of the table, so each count is that slot's share: 14 empty draws
    // leave 106 that drop something.
    for (int r = 0; r <= 119; ++r) {
        engine::SceneObject* drop = dead.dropFor(r);
        ++counts[drop ? drop->name() : "none"];
    }
    const std::map<std::string, int> expected{{"Coin", 21},    {"HP", 15},   {"none", 14},  {"RedDiamond", 1},
                                              {"Diamond", 20}, {"Ulti", 10}, {"Boost", 37}, {"SkinStar", 2}};
    EXPECT_EQ(counts, expected);
    // Single draws pin the places the totals cannot show: the lone RedDiamond at 40, empty draws
    // at 71, 100 and 110, and SkinStar right after, at 111.
    EXPECT_EQ(dead.dropFor(40)->name(), "RedDiamond");
    EXPECT_EQ(dead.dropFor(71), nullptr);
    EXPECT_EQ(dead.dropFor(100), nullptr);
    EXPECT_EQ(dead.dropFor(110), nullptr);
    EXPECT_EQ(dead.dropFor(111)->name(), "SkinStar");
}

TEST_F(DeathHandlersTest, KillsDropAtTheAircraftWhoeverMadeThem) {
    int drops = 0;
    const int kills = 240;
    for (int i = 0; i < kills; ++i) {
        EnemyDead& dead = enemy();
        run();
        engine::sendMessage(dead.object(), msgs::ApplyDamageAmount, 100);
        run();
    }
    for (const char* tag : {"Coin", "HP", "Boost", "Diamond", "RedDiamond", "Ulti", "SkinStar"}) {
        for (engine::SceneObject* o : scene().findAllWithTag(tag))
            EXPECT_TRUE(Vector3::approximatelyEqual(o->transform().position(), {0, 300, 0}, 1e-3f));
        drops += count(tag);
    }
    // 106 of 120 draws drop something; a binomial spread of a few per cent around 212.
    EXPECT_GT(drops, 190);
    // The mean is 240 * 106 / 120 = 212 with a standard deviation of sqrt(212 * 14 / 120), about
    // 5, so both bounds lie more than four deviations out and a chance failure is very unlikely.
    EXPECT_LT(drops, 235);
    EXPECT_GT(count("Boost"), count("Coin"));
}

TEST_F(DeathHandlersTest, PlayerDeathSwitchesTheMenuToTheDeathScreenWithTheCoins) {
    GameManager& m = manager();
    auto& ui = scene().createObject("GameUI").addComponent<VolantisKit::GameUI>();
    auto& coins = scene().createObject("Coins").addComponent<engine::Text>();
    m.Coinstext = &coins;
    VolantisKit::FlightSystem& f = aircraft("Plane1", "Player", {0, 0, 0});
    f.object().addComponent<VolantisKit::PlayerDead>();
    run();
    m.Coins = 360;
    engine::sendMessage(f.object(), msgs::ApplyDamageAmount, 1000);
    EXPECT_EQ(ui.Mode, 1);
    EXPECT_EQ(coins.text(), "360");
}

// Each case builds its own fixture, so hit points and contacts start afresh. The slab's top is at
// 19 + 1 = 20, the height of the aircraft's centre, so they touch from the beginning. Scene costs
// 250 - 150 = 100 once, although five frames run.
TEST(SceneryContactTest, SceneryCostsHitPointsPerContactAndTheAirportOnlyLands) {
    struct Case {
        const char* tag;
        int hpAfter;
        bool landing;
    };
    for (const Case& c : {Case{"Scene", 150, false}, Case{"Airport", 250, true}, Case{"Tree", 250, false}}) {
        SCOPED_TRACE(c.tag);
        enemytest::EnemyFixture fx;
        VolantisKit::FlightSystem& f = fx.aircraft("Plane1", "Player", {0, 20, 0});
        f.HP = 250;
        f.Speed = 0.5f; // creeping along keeps the body awake
        f.object().addComponent<engine::SphereCollider>().radius = 2.0f;
        f.object().addComponent<VolantisKit::FlightOnHit>();
        {
            engine::Scene::Batch batch(fx.scene());
            engine::SceneObject& o = fx.scene().createObject(c.tag);
            o.setTag(c.tag);
            o.transform().setPosition({0, 19, 0});
            o.addComponent<engine::BoxCollider>().size = {20, 2, 20};
        }
        fx.run(5);
        EXPECT_EQ(f.HP, c.hpAfter) << "one new contact, however long it lasts";
        EXPECT_EQ(f.IsLanding, c.landing);
    }
}

TEST_F(DeathHandlersTest, DamageStateObjectsFollowTheThresholds) {
    struct Case {
        int hp;
        bool before;
        bool after;
    };
    // At 500 the smoke goes off and at 400 it comes on. 450 lies in a band that changes nothing,
    // which takes two cases to show: smoke that was off stays off, and smoke that was on stays on.
    const Case cases[] = {{500, true, false}, {400, false, true}, {450, false, false}, {450, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        engine::SceneObject& o = scene().createObject("Wreck");
        auto& hp = o.addComponent<OrdnexWeaponSystem::DamageManager>();
        engine::SceneObject& smoke = scene().createObject("Smoke", &o);
        smoke.setActive(c.before);
        auto& decay = o.addComponent<VolantisKit::DamageDecay>();
        decay.DecayObject = {&smoke};
        hp.HP = c.hp;
        run();
        EXPECT_EQ(smoke.activeSelf(), c.after);
    }
}

TEST_F(DeathHandlersTest, HealingZoneAddsWithoutCap) {
    engine::SceneObject& zone = scene().createObject("Zone");
    {
        engine::Scene::Batch batch(scene());
        auto& c = zone.addComponent<engine::SphereCollider>();
        c.radius = 10.0f;
        c.setTrigger(true);
        zone.addComponent<VolantisKit::HealActive>();
    }
    VolantisKit::FlightSystem& f = aircraft("Plane1", "Player", {0, 0, 0});
    f.object().addComponent<engine::SphereCollider>().radius = 1.0f;
    f.Speed = 0.0f;
    f.HP = 95;
    f.maxHP = 100;
    // The gain is 100 once, 95 + 100 = 195, past the maxHP of 100; staying in the zone for three
    // frames must not add more.
    run(3);
    EXPECT_EQ(f.HP, 195);
}

TEST_F(DeathHandlersTest, EntryDamageTakesTheAddedDamageOffTheThreeTemplates) {
    engine::SceneObject& plane = target("Plane1", {0, 0, 0});
    std::vector<OrdnexWeaponSystem::Damage*> damages;
    for (const char* weapon : {"weapon_minigun", "weapon_rocket_A2", "weapon_rocket"}) {
        engine::SceneObject& t = engine.templates().create(std::string("Shot_") + weapon);
        auto& d = t.addComponent<OrdnexWeaponSystem::Damage>();
        // The cast is needed because inside the class Damage the name Damage means the class
        // itself and hides the member inherited from DamageBase.
        static_cast<OrdnexWeaponSystem::DamageBase&>(d).Damage = 13;
        damages.push_back(&d);
        auto& launcher =
            scene().createObject(weapon, &plane).addComponent<OrdnexWeaponSystem::WeaponLauncher>();
        launcher.Missile = &t;
    }
    // The profile is filled before the component exists, since it reads the values at its start.
    // Three added points take each template from 13 to 10 and are then cleared, so a later start
    // finds none to take off again; Dcoin goes from 4 to 1.
    profile::set(store, profile::keys::addedDmg, 3);
    profile::set(store, profile::keys::Dcoin, 4);
    scene().createObject("Entry").addComponent<EntryDamage>();
    run();
    for (auto* d : damages) EXPECT_EQ(static_cast<OrdnexWeaponSystem::DamageBase&>(*d).Damage, 10);
    EXPECT_EQ(profile::get(store, profile::keys::addedDmg), 0);
    EXPECT_EQ(profile::get(store, profile::keys::Dcoin), 1);
}

TEST_F(DeathHandlersTest, SlowMotionHalvesTheTimeScaleForPointSevenGameSeconds) {
    scene().createObject("Blast").addComponent<SloMoExplosion>();
    run();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
    // At half speed a frame of 0.02 s adds 0.01 s of game time, so 0.7 s needs about 70 frames:
    // still slow at 66, back to 1 at 76.
    run(65); // 1.3 s of real time: 0.65 s of game time
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
    run(10);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(DeathHandlersTest, PushIsAppliedOnceAndARandomPushIsKept) {
    struct Case {
        bool random;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.random);
        engine::SceneObject& o = scene().createObject("Debris");
        VolantisKit::AddForce* push = nullptr;
        {
            engine::Scene::Batch batch(scene());
            // Gravity is off so that the push alone changes the velocity, which makes the later
            // comparison over five frames meaningful.
            o.addComponent<engine::RigidBody>().setUseGravity(false);
            push = &o.addComponent<VolantisKit::AddForce>();
            push->Force = {100, 200, 300};
            push->RandomForce = c.random;
        }
        run(2);
        // A random push stores the drawn force back into Force, each component within plus or
        // minus the given one, so the velocity can be compared with what was really applied.
        const Vector3 drawn = push->Force;
        if (!c.random) {
            EXPECT_TRUE(drawn == Vector3(100, 200, 300));
        }
        EXPECT_LE(std::abs(drawn.x), 100.0f);
        EXPECT_LE(std::abs(drawn.y), 200.0f);
        EXPECT_LE(std::abs(drawn.z), 300.0f);
        const Vector3 v = o.getComponent<engine::RigidBody>()->velocity();
        ASSERT_GT(v.length(), 0.0f);
        EXPECT_GT(Vector3::dot(v.normalized(), drawn.normalized()), 0.999f)
            << "pushed along the stored force";
        const Vector3 after = v;
        run(5);
        EXPECT_TRUE(
            Vector3::approximatelyEqual(o.getComponent<engine::RigidBody>()->velocity(), after, 1e-3f))
            << "only once";
    }
}

TEST_F(DeathHandlersTest, EnemySpawnerKeepsThePopulationOneSpawnPerInterval) {
    engine::SceneObject& t = engine.templates().create("Bandit");
    engine::SceneObject& o = scene().createObject("Spawner");
    o.transform().setPosition({0, 400, 0});
    auto& s = o.addComponent<VolantisKit::EnemySpawner>();
    s.Objectman = {&t};
    s.enemyCount = 3;
    s.timeSpawn = 1.0f;
    struct Step {
        int frames; // run this long, then count
        int expected;
    };
    // Frames add up across the steps: 0.9 s, 1.1 s, 1.9 s, 2.2 s and 8.2 s. With one spawn a
    // second that gives 0, 1, 1 and 2, and the last step shows the stop at enemyCount.
    for (const Step& step : {Step{45, 0}, Step{10, 1}, Step{40, 1}, Step{15, 2}, Step{300, 3}}) {
        run(step.frames);
        EXPECT_EQ(count("Enemy"), step.expected) << "at " << engine.time().time() << " s";
    }
    for (engine::SceneObject* e : scene().findAllWithTag("Enemy")) {
        const Vector3 p = e->transform().position();
        EXPECT_EQ(p.y, 400.0f);
        EXPECT_GE(p.x, -10.0f);
        EXPECT_LE(p.x, 9.0f);
    }
    engine.destroy(*scene().findWithTag("Enemy"));
    run(2);
    EXPECT_EQ(count("Enemy"), 3) << "long after the last spawn, a gap is filled at once";
}

TEST_F(DeathHandlersTest, PopulationSpawnerCountsFramesAndScalesItsCopies) {
    engine::SceneObject& original = target("Cow", {0, 0, 0}, "Cattle");
    engine::SceneObject& o = scene().createObject("Herd");
    auto& s = o.addComponent<VolantisKit::Spawner>();
    s.Objectman = &original;
    s.enemyCount = 3.0f;
    s.timeSpawnMax = 0; // means 10
    // Time is counted in frames: nothing at nine, a copy at the tenth. The original counts towards
    // enemyCount, so two copies make three and the remaining frames add none.
    run(9);
    EXPECT_EQ(count("Cattle"), 1);
    run(1);
    EXPECT_EQ(count("Cattle"), 2);
    run(30);
    EXPECT_EQ(count("Cattle"), 3);
    for (engine::SceneObject* c : scene().findAllWithTag("Cattle")) {
        if (c == &original) continue;
        EXPECT_EQ(c->transform().position().y, 20.0f);
        const float sx = c->transform().localScale().x;
        EXPECT_GE(sx, 5.0f);
        EXPECT_LE(sx, 19.0f);
    }
}

} // namespace
