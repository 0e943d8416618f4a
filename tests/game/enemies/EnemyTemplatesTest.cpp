// The enemy, wingman and pick-up templates and the player's launchers as data/templates holds them.
#include "EnemyTestSupport.h"
#include "aircraft/PickUp.h"
#include "enemies/EnemyDead.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <set>

namespace {

using enemytest::EnemyTest;
using OrdnexWeaponSystem::WeaponController;
using OrdnexWeaponSystem::WeaponLauncher;

bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// SetUp installs the data loaders before each test, so load() finds its names among the templates
// read from the data root and not among ones a test has built.
class EnemyTemplatesTest : public EnemyTest {
protected:
    void SetUp() override { engine::installDataLoaders(engine, app::findDataRoot()); }
    // Throws when the name is unknown, so a renamed or missing template fails the test with its
    // name in the message rather than as a null dereference in the caller. The result is the
    // template itself; changing it would affect what is instantiated from it afterwards.
    engine::SceneObject& load(const char* name) {
        engine::SceneObject* t = engine.templates().find(name);
        if (!t) throw std::runtime_error(std::string("no template ") + name);
        return *t;
    }
    std::vector<WeaponLauncher*> launchers(engine::SceneObject& o) {
        std::vector<WeaponLauncher*> out;
        o.getComponentsInChildren<WeaponLauncher>(out, true);
        return out;
    }
};

TEST_F(EnemyTemplatesTest, EnemyKindsDifferAndAimOnlyAtThePlayersSide) {
    struct Case {
        const char* name;
        const char* mesh;
        int hp;
        int launchers;
    };
    const Case cases[] = {{"EnemyScout", "enemy_aircraft_1", 30, 1},
                          {"EnemyFighter", "enemy_aircraft_2", 50, 1},
                          {"EnemyGunship", "enemy_aircraft_3", 110, 2},
                          {"EnemyAce", "enemy_aircraft_4", 70, 2}};
    // Equal values collapse in a set, so a size of 4 at the end proves that no two kinds share a
    // speed or a score.
    std::set<float> speeds;
    std::set<int> scores;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& t = load(c.name);
        engine::SceneObject& o = engine.instantiate(t, {0, 300, 0}, engine::Quaternion::identity());
        // One frame has to pass before the checks, because the launcher tags tested below are
        // handed down by the controller at run time.
        run();
        EXPECT_TRUE(o.compareTag("Enemy"));
        EXPECT_EQ(o.getComponent<engine::MeshRenderer>()->mesh, c.mesh);
        auto* flight = o.getComponent<VolantisKit::FlightSystem>();
        // ASSERT rather than EXPECT, since the pointer is dereferenced next; a failure here also
        // ends the loop for the remaining kinds.
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->HP, c.hp);
        speeds.insert(flight->Speed);
        auto* pilot = o.getComponent<VolantisKit::AIController>();
        ASSERT_NE(pilot, nullptr);
        EXPECT_TRUE(has(pilot->TargetTag, "Player"));
        EXPECT_TRUE(flight->AutoPilot);
        auto* dead = o.getComponent<VolantisKit::EnemyDead>();
        ASSERT_NE(dead, nullptr);
        scores.insert(dead->ScoreAdd);
        for (auto* slot : {&dead->HP, &dead->Diamond, &dead->Coin, &dead->RedDiamond, &dead->Ulti,
                           &dead->SkinStar, &dead->Boost})
            EXPECT_TRUE(*slot) << "every drop slot is filled";
        const auto guns = launchers(o);
        EXPECT_EQ(static_cast<int>(guns.size()), c.launchers);
        for (WeaponLauncher* gun : guns) {
            // After the controller has handed its tags down.
            EXPECT_TRUE(has(gun->TargetTag, "Player"));
            EXPECT_FALSE(has(gun->TargetTag, "Enemy")) << "enemy seekers must not lock onto fellow enemies";
            EXPECT_TRUE(has(gun->IgnoreTag, "Enemy")) << "enemy rounds pass through fellow enemies";
        }
        // The four kinds are placed at the same point, so each one is destroyed before the next is
        // instantiated.
        engine.destroy(o);
    }
    EXPECT_EQ(speeds.size(), 4u);
    EXPECT_EQ(scores.size(), 4u);
}

TEST_F(EnemyTemplatesTest, PlayersLaunchersIgnoreThePlayersOwnSide) {
    // The template is read without instantiating it or running a frame, so the ignore tags must
    // already stand in the data and cannot come from a controller.
    engine::SceneObject& plane = load("Plane1");
    const auto guns = launchers(plane);
    // The count comes first because the loop below would pass without checking anything if the
    // list were empty.
    ASSERT_EQ(guns.size(), 4u);
    for (WeaponLauncher* gun : guns) {
        SCOPED_TRACE(gun->object().name());
        for (const char* tag : {"Player", "PlayerBullet", "PlayerRocket"})
            EXPECT_TRUE(has(gun->IgnoreTag, tag));
    }
}

TEST_F(EnemyTemplatesTest, EveryPickupTagHasATemplateThatFliesAndTriggers) {
    std::set<std::string> tags;
    for (const char* name : {"PickupCoin", "PickupRedDiamond", "PickupSkinStar", "PickupHP", "PickupBoost",
                             "PickupAmmo", "PickupAmmoU"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& t = load(name);
        tags.insert(t.tag());
        EXPECT_NE(t.getComponent<VolantisKit::PickUp>(), nullptr);
        auto* c = t.getComponent<engine::Collider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger());
        EXPECT_NE(t.getComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_TRUE(t.getComponent<VolantisKit::PickUp>()->pickupEffect);
    }
    // Comparing whole sets catches a missing tag, an unexpected one, and two templates sharing a
    // tag, which would leave fewer than seven entries.
    EXPECT_EQ(tags,
              (std::set<std::string>{"Coin", "RedDiamond", "SkinStar", "HP", "Boost", "Ammo", "AmmoU"}));
}

} // namespace
