/*
 * Copies blast templates into a scene and checks what comes out of them: camera shake, a one-shot
 * sound, a push on physics bodies and scattered debris. Settings are made on the template before
 * instantiate, because the copy takes them along. Shake and sound are read straight after the
 * copy, while the push and the debris are read once a frame has run. The shaker and pool pointers
 * are static and shared between tests and cases, so they are cleared by hand.
 */
#include "weapons/Explosion.h"

#include "WeaponTestSupport.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "weapons/CameraEffects.h"
#include "weapons/CameraShaker.h"
#include "weapons/ExplosionObject.h"
#include "weapons/ObjectPool.h"

#include <string>

namespace {

using OrdnexWeaponSystem::CameraEffects;
using OrdnexWeaponSystem::CameraShaker;
using OrdnexWeaponSystem::Explosion;
using OrdnexWeaponSystem::ExplosionObject;
using OrdnexWeaponSystem::ObjectPool;
using weapontest::WeaponFixture;

class ExplosionTest : public WeaponFixture {
protected:
    // The pointer is static, so without this a later test that makes no shaker could still find
    // the one from this scene.
    void TearDown() override { CameraEffects::Shaker = nullptr; }

    CameraShaker& shaker() {
        CameraShaker& s = scene().createObject("CameraRig").addComponent<CameraShaker>();
        run();
        return s;
    }
    engine::RigidBody& crate(const std::string& name, const engine::Vector3& at) {
        engine::SceneObject& o = target(name, at, "Untagged");
        o.addComponent<engine::BoxCollider>();
        engine::RigidBody& body = o.addComponent<engine::RigidBody>();
        // With gravity off, any velocity a crate shows comes from the blast, which is what lets
        // the far crate be checked for exactly zero.
        body.setUseGravity(false);
        return body;
    }
    // Gives the sound of the first source in scene order that has played a one-shot, or an empty
    // string if none has. With two sounding objects it would report just the earlier one.
    std::string lastSound() {
        for (const auto& o : scene().objects())
            if (auto* s = o->getComponent<engine::SoundSource>(); s && s->oneShotCount() > 0)
                return s->lastOneShot();
        return {};
    }
};

TEST_F(ExplosionTest, BlastShakesSoundsAndPushesBodiesInRange) {
    CameraShaker& s = shaker();
    engine::RigidBody& near = crate("Near", {0.0f, 0.0f, 4.0f});
    engine::RigidBody& far = crate("Far", {0.0f, 0.0f, 40.0f});
    run();
    Explosion& t = templ("Blast").addComponent<Explosion>();
    t.Force = 500;
    t.Radius = 10;
    t.Sounds = {"explosion"};
    t.ShakeForce = {0.0f, 3.0f, 0.0f};
    engine.instantiate(t.object(), {1.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
    // A ShakeForce of 3 upwards reaches the shaker as -3: the force is handed over negated,
    // together with the blast's own position as the centre.
    EXPECT_FLOAT_EQ(s.forcePower.y, -3.0f);
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(s.PositionShaker, {1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(lastSound(), "explosion");
    run();
    // From the blast at x = 1 the near crate is about 4.1 away, inside the radius of 10; the far
    // one at z = 40 is outside it.
    EXPECT_GT(near.velocity().z, 0.0f);
    EXPECT_GT(near.velocity().y, 0.0f) << "lifted by the upward modifier";
    EXPECT_FLOAT_EQ(far.velocity().length(), 0.0f);
}

TEST_F(ExplosionTest, SilentBlastPlaysNothing) {
    Explosion& t = templ("Blast").addComponent<Explosion>();
    engine.instantiate(t.object(), {}, engine::Quaternion::identity());
    EXPECT_EQ(lastSound(), "");
}

struct DebrisCase {
    const char* label;
    bool pooled;
    int scale;
    bool randomScale;
};

TEST_F(ExplosionTest, DebrisScattersAroundTheBlastAndEndsAfterItsLifetime) {
    const DebrisCase cases[] = {
        {"plain copies, fixed size", false, 3, false},
        {"pooled pieces, random size", true, 5, true},
        {"size zero keeps the template's", false, 0, false},
    };
    int n = 0;
    for (const DebrisCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The registry outlives a case, so the unpooled case that follows the pooled one would
        // otherwise still see its pool.
        OrdnexWeaponSystem::WeaponSystem::Pool = nullptr;
        if (c.pooled) {
            weaponSystem(true);
            run();
        }
        const std::string name = "Debris" + std::to_string(n++);
        engine::SceneObject& piece = templ(name);
        piece.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        piece.addComponent<engine::RigidBody>().setUseGravity(false);
        if (c.pooled) piece.addComponent<ObjectPool>();
        ExplosionObject& t = templ("Boom" + name).addComponent<ExplosionObject>();
        t.DebrisTemplate = &piece;
        t.Num = 12;
        t.Scale = c.scale;
        t.RandomScale = c.randomScale;
        t.Force = {100.0f, 100.0f, 100.0f};
        t.LifeTimeObject = 1.0f;
        // n has already been raised for the name, so the centres lie at z = 1000, 2000 and 3000,
        // too far apart for one case's pieces to disturb the next.
        const engine::Vector3 centre{0.0f, 0.0f, 1000.0f * static_cast<float>(n)};
        engine.instantiate(t.object(), centre, engine::Quaternion::identity());
        run();
        EXPECT_EQ(countLive(name), 12);
        bool anyMoving = false;
        for (const auto& o : scene().objects()) {
            if (o->name() != name) continue;
            const engine::Vector3 p = o->transform().position() - centre;
            // Offsets are tenths in [-1.0, 0.9] across, [-1.0, 1.9] up; one frame of push adds a little.
            EXPECT_LT(std::fabs(p.x), 1.5f);
            EXPECT_LT(std::fabs(p.z), 1.5f);
            EXPECT_GT(p.y, -1.5f);
            EXPECT_LT(p.y, 2.4f);
            const float s = o->transform().localScale().x;
            if (c.scale == 0)
                EXPECT_FLOAT_EQ(s, 0.5f);
            else if (c.randomScale) {
                EXPECT_GE(s, 1.0f);
                // A random size is at least 1 and stays below Scale: for 5 the largest piece is 4.
                EXPECT_LE(s, static_cast<float>(c.scale - 1));
            } else
                EXPECT_FLOAT_EQ(s, static_cast<float>(c.scale));
            if (o->getComponent<engine::RigidBody>()->velocity().length() > 0.0f) anyMoving = true;
        }
        EXPECT_TRUE(anyMoving);
        // With the frame above this makes 56 frames of 0.02 s, or 1.12 s, just past the 1 s
        // lifetime.
        run(55);
        EXPECT_EQ(countLive(name), 0);
    }
}

} // namespace
