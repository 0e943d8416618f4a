// Gun rounds fly several metres a physics step, more than a thin target is thick: each step they sweep the
// path they flew, so every round that crosses a target hits it, and damages it exactly once.
#include "WeaponTestSupport.h"

#include "platform/physics/Collider.h"
#include "weapons/Damage.h"
#include "weapons/DamageManager.h"
#include "weapons/MoverBullet.h"

#include <string>

namespace {

using namespace OrdnexWeaponSystem;

class RoundSweepTest : public weapontest::WeaponFixture {
protected:
    // A gun round like the game's: a small sphere on a body, flown straight by its mover.
    engine::SceneObject& roundTemplate(const std::string& name, float speed, bool sweeps) {
        engine::SceneObject& t = templ(name);
        t.setTag("PlayerBullet");
        t.addComponent<engine::RigidBody>().setUseGravity(false);
        t.addComponent<engine::SphereCollider>().radius = 0.6f;
        MoverBullet& mover = t.addComponent<MoverBullet>();
        mover.Lifetime = 5;
        mover.Speed = mover.SpeedMax = speed;
        Damage& d = t.addComponent<Damage>();
        d.DamageBase::Damage = 10;
        d.RayChecker = sweeps;
        d.IgnoreTag = {"PlayerBullet"};
        return t;
    }
    // A wall across the round's path: `thickness` along it, 6 m square across, with or without a body (an
    // aircraft has one, scenery none).
    DamageManager& wall(const std::string& name, const engine::Vector3& at, float thickness, bool body) {
        engine::SceneObject& o = target(name, at);
        if (body) {
            auto& rb = o.addComponent<engine::RigidBody>();
            rb.setUseGravity(false);
            rb.setKinematic(true);
        }
        o.addComponent<engine::BoxCollider>().size = {6.0f, 6.0f, thickness};
        DamageManager& hp = o.addComponent<DamageManager>();
        hp.HP = 1000;
        return hp;
    }
};

TEST_F(RoundSweepTest, EveryRoundThatCrossesATargetHitsItOnce) {
    struct Case {
        float speed, range, thickness;
        bool body;
    };
    const Case cases[] = {
        {300, 100, 0.1f, true}, {300, 101, 0.1f, true}, {420, 100, 0.1f, false}, {420, 101, 2.0f, false},
        {420, 57, 0.5f, true},  {900, 100, 0.1f, true}, {900, 333, 2.0f, true},  {420, 8, 0.2f, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s at " << c.range << " m through " << c.thickness
                                        << " m" << (c.body ? " (body)" : ""));
        // Each case far from the others.
        const float x = 200.0f * static_cast<float>(n++);
        engine::SceneObject& t = roundTemplate("Round" + std::to_string(n), c.speed, true);
        DamageManager& hp = wall("Wall" + std::to_string(n), {x, 0.0f, c.range}, c.thickness, c.body);
        engine::Ref<engine::SceneObject> round(engine.instantiate(t, {x, 0.0f, 0.0f}, engine::Quaternion::identity()));
        run(static_cast<int>(c.range / c.speed / weapontest::Frame) + 5);
        EXPECT_EQ(hp.HP, 990) << "one hit of 10";
        EXPECT_EQ(round.get(), nullptr) << "the round ended at the wall";
        run(10);
        EXPECT_EQ(hp.HP, 990) << "and hit nothing more";
    }
}

TEST_F(RoundSweepTest, WithoutTheSweepAFastRoundStepsOverAThinWall) {
    // The fault the sweep is there for: 8.4 m a step against a 0.1 m wall and a 0.6 m round.
    int passed = 0;
    for (int i = 0; i < 5; ++i) {
        const float x = 200.0f * static_cast<float>(i);
        engine::SceneObject& t = roundTemplate("Plain" + std::to_string(i), 420.0f, false);
        DamageManager& hp = wall("Thin" + std::to_string(i), {x, 0.0f, 100.0f + 1.7f * static_cast<float>(i)}, 0.1f,
                                 false);
        engine.instantiate(t, {x, 0.0f, 0.0f}, engine::Quaternion::identity());
        run(20);
        if (hp.HP == 1000) ++passed;
    }
    EXPECT_GT(passed, 0);
}

} // namespace
