/*
 * Checks which listed targets a ChainDamage fires a bolt at, by counting the live copies of its
 * ChainObject. The finder must hold its target list before a chain starts, because the chain picks
 * its targets from that list when it is enabled. So the tests call enemies() first and then
 * start() a copy of the template from chainTemplate().
 */
#include "weapons/ChainDamage.h"

#include "WeaponTestSupport.h"
#include "weapons/Damage.h"
#include "weapons/FinderPool.h"

#include <string>
#include <vector>

namespace {

using OrdnexWeaponSystem::ChainDamage;
using OrdnexWeaponSystem::DamageBase;
using OrdnexWeaponSystem::WeaponSystem;
using weapontest::WeaponFixture;

class ChainDamageTest : public WeaponFixture {
protected:
    void SetUp() override {
        weaponSystem(false);
        run();
    }

    // Enemies at the given positions, in list order, and the finder's "Enemy" list made ready.
    void enemies(const std::vector<engine::Vector3>& at) {
        int n = 0;
        for (const engine::Vector3& p : at) target("Enemy" + std::to_string(n++), p);
        WeaponSystem::Finder->FindTargetTag("Enemy");
        run();
    }

    ChainDamage& chainTemplate(int numberChain = 5) {
        engine::SceneObject& bolt = templ("Bolt");
        // With this off and no delay, a bolt would go off on its first frame and be missing from
        // the count.
        bolt.addComponent<OrdnexWeaponSystem::Damage>().HitedActive = true;
        ChainDamage& chain = templ("Chain").addComponent<ChainDamage>();
        chain.ChainObject = &bolt;
        chain.NumberChain = numberChain;
        chain.TargetTag = {"Enemy", "Drone"};
        return chain;
    }

    ChainDamage& start(ChainDamage& t) {
        engine::SceneObject& o = engine.instantiate(t.object(), {}, engine::Quaternion::identity());
        run();
        return *o.getComponent<ChainDamage>();
    }
};

// Straight ahead at these distances, in list order.
std::vector<engine::Vector3> ahead(std::initializer_list<float> distances) {
    std::vector<engine::Vector3> out;
    for (float d : distances) out.push_back({0.0f, 0.0f, d});
    return out;
}

struct ChainCase {
    const char* label;
    std::vector<engine::Vector3> targets;
    int numberChain;
    int expected;
};

// A target ahead is chained when it is nearer than the current reach, and its distance becomes the
// new reach. In the case with a target behind, 60 chains, -20 cuts the reach to 20, 40 is then too
// far and 10 chains, which makes 2. The limit lets one extra through: 5 allows 6 bolts and 0
// allows 1.
TEST_F(ChainDamageTest, ChainsTargetsNearerThanAllBeforeThem) {
    const ChainCase cases[] = {
        {"eight nearer and nearer: one more than the limit", ahead({90, 80, 70, 60, 50, 40, 30, 20}), 5, 6},
        {"farther and farther: only the first", ahead({10, 20, 30, 40}), 5, 1},
        {"beyond the first reach", ahead({150, 120}), 5, 0},
        {"limit zero still chains one", ahead({50, 40, 30}), 0, 1},
        {"a target behind shortens the reach without a chain",
         {{0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 10.0f}},
         5,
         2},
        {"a target off to the side is skipped", {{0.0f, 0.0f, 60.0f}, {50.0f, 0.0f, 10.0f}}, 5, 1},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.label);
        for (const auto& o : scene().objects())
            if (o->compareTag("Enemy") || o->name() == "Bolt") engine.destroy(*o);
        // Completes the removal, so old enemies stay out of the finder's new list and old bolts
        // out of the count.
        run();
        enemies(c.targets);
        start(chainTemplate(c.numberChain));
        EXPECT_EQ(countLive("Bolt"), c.expected);
    }
}

TEST_F(ChainDamageTest, ChainObjectsLookAtTheirTargetAndTakeTheTargetTags) {
    // The target is 45 degrees up, so a bolt that merely kept the chain's own rotation would fail.
    enemies({{0.0f, 30.0f, 30.0f}});
    start(chainTemplate());
    engine::SceneObject* bolt = scene().find("Bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(bolt->transform().forward(),
                                                    engine::Vector3(0.0f, 1.0f, 1.0f).normalized(), 1e-4f));
    EXPECT_EQ(bolt->getComponent<DamageBase>()->TargetTag, (std::vector<std::string>{"Enemy", "Drone"}));
}

TEST_F(ChainDamageTest, ChainsAgainEachTimeItIsReEnabled) {
    enemies(ahead({50}));
    ChainDamage& chain = start(chainTemplate());
    EXPECT_TRUE(chain.actived);
    EXPECT_EQ(countLive("Bolt"), 1);
    chain.object().setActive(false);
    chain.object().setActive(true);
    // No frame runs in between: enabling itself fires the second bolt, although actived was
    // already true, and the first bolt is still alive.
    EXPECT_EQ(countLive("Bolt"), 2);
}

TEST_F(ChainDamageTest, NoFinderNoChain) {
    enemies(ahead({50}));
    // Cleared only now, since enemies() itself needs the finder.
    WeaponSystem::Finder = nullptr;
    start(chainTemplate());
    EXPECT_EQ(countLive("Bolt"), 0);
}

} // namespace
