/*
 * Checks the effect templates in the game's own data files, first their components and lifetimes,
 * then a big explosion played through the pool. Types and data loaders are set up before any
 * template is looked up, and load() fetches each one by name. The explosion needs a shaker and a
 * pool in place before it is spawned.
 */
#include "WeaponTestSupport.h"
#include "app/Game.h"
#include "game/GameTypes.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/CameraEffects.h"
#include "weapons/CameraShaker.h"
#include "weapons/Explosion.h"
#include "weapons/ExplosionObject.h"
#include "weapons/ObjectPool.h"

#include <string>

namespace {

using OrdnexWeaponSystem::CameraEffects;
using OrdnexWeaponSystem::ObjectPool;
using OrdnexWeaponSystem::WeaponSystem;
using weapontest::WeaponFixture;

class EffectTemplatesTest : public WeaponFixture {
protected:
    void SetUp() override {
        // The component types must be known before the loaders build templates that use them.
        registerGameTypes();
        engine::installDataLoaders(engine, app::findDataRoot());
    }
    void TearDown() override { CameraEffects::Shaker = nullptr; }

    engine::SceneObject& load(const char* name) {
        engine::SceneObject* t = engine.templates().find(name);
        // Throwing fails the test with the missing name instead of crashing on a null pointer.
        if (!t) throw std::runtime_error(std::string("no template ") + name);
        return *t;
    }
};

TEST_F(EffectTemplatesTest, EveryEffectIsPoolableWithALifetime) {
    struct Case {
        const char* name;
        const char* mesh; // null: no mesh of its own
        float lifeTime;
    };
    const Case cases[] = {
        {"MuzzleFlash", nullptr, 2.0f},   {"Shell", "shell_casing", 4.0f}, {"Debris", "debris_1", 3.0f},
        {"Debris2", "debris_2", 3.0f},    {"Debris3", "debris_3", 3.0f},   {"Explosion_Small", nullptr, 3.0f},
        {"Explosion_Big", nullptr, 3.0f}, {"Drone_Death", nullptr, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& t = load(c.name);
        ASSERT_NE(t.getComponent<ObjectPool>(), nullptr);
        EXPECT_FLOAT_EQ(t.getComponent<ObjectPool>()->LifeTime, c.lifeTime);
        auto* mesh = t.getComponent<engine::MeshRenderer>();
        // Effects with a mesh are solid pieces and need a rigid body to be thrown about; the rest
        // must carry a light, on themselves or on a child.
        if (c.mesh) {
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->mesh, c.mesh);
            EXPECT_NE(t.getComponent<engine::RigidBody>(), nullptr);
        } else {
            EXPECT_NE(t.getComponentInChildren<engine::Light>(true), nullptr);
        }
    }
}

TEST_F(EffectTemplatesTest, BigExplosionThrowsDebrisSoundsAndShakes) {
    auto& shaker = scene().createObject("CameraRig").addComponent<OrdnexWeaponSystem::CameraShaker>();
    weaponSystem(true);
    run();
    engine::SceneObject* blast = WeaponSystem::Pool->Instantiate(load("Explosion_Big"), {0.0f, 100.0f, 0.0f},
                                                                 engine::Quaternion::identity());
    ASSERT_NE(blast, nullptr);
    // Read before the next frame, because the power fades with each one. Its sign is opposite to
    // that of the shake asked for, so -6 comes from an upward shake of 6.
    EXPECT_FLOAT_EQ(shaker.forcePower.y, -6.0f);
    run();
    // Only the sum is fixed, so the split of the seven pieces among the three kinds stays open.
    EXPECT_EQ(countLive("Debris") + countLive("Debris2") + countLive("Debris3"), 7);
    bool heard = false;
    for (const auto& o : scene().objects())
        if (auto* s = o->getComponent<engine::SoundSource>(); s && s->lastOneShot() == "explosion")
            heard = true;
    EXPECT_TRUE(heard);
    // Long enough to outlast the three-second lifetime of both the explosion and its debris.
    run(160);
    EXPECT_EQ(countLive("Explosion_Big"), 0);
    EXPECT_EQ(countLive("Debris"), 0);
}

} // namespace
