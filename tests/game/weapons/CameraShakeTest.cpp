/*
 * Runs real frames and compares how far objects with a CameraEffectComponent stray from their
 * recorded rest position with the magnitude held by the CameraShaker. The usual order is the
 * shaker first, then the parts, then a frame that records the rest positions, and only then
 * CameraEffects::Shake. The static CameraEffects::Shaker is shared between tests, so it is cleared
 * after each.
 */
#include "weapons/CameraEffectComponent.h"

#include "WeaponTestSupport.h"
#include "weapons/CameraEffects.h"
#include "weapons/CameraShaker.h"

#include <cmath>

namespace {

using OrdnexWeaponSystem::CameraEffectComponent;
using OrdnexWeaponSystem::CameraEffects;
using OrdnexWeaponSystem::CameraShaker;
using weapontest::WeaponFixture;

class CameraShakeTest : public WeaponFixture {
protected:
    // The pointer is static and would outlive this fixture's scene; WithoutShakerNothingMoves also
    // depends on finding it null.
    void TearDown() override { CameraEffects::Shaker = nullptr; }

    CameraShaker& shaker() {
        CameraShaker& s = scene().createObject("CameraRig").addComponent<CameraShaker>();
        run();
        return s;
    }
    CameraEffectComponent& shaken(const std::string& name, const engine::Vector3& at) {
        engine::SceneObject& o = scene().createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<CameraEffectComponent>();
    }
};

TEST_F(CameraShakeTest, ShakeFadesLinearlyWithDistanceToNothingAtMaxDistance) {
    struct Case {
        float distance;
        float k;
    };
    // k is 1 - distance / 100, cut off at zero: 25 gives 0.75, and 250 gives 0 rather than -1.5.
    const Case cases[] = {{0.0f, 1.0f},   {25.0f, 0.75f}, {50.0f, 0.5f},
                          {99.0f, 0.01f}, {100.0f, 0.0f}, {250.0f, 0.0f}};
    CameraShaker& s = shaker();
    std::vector<CameraEffectComponent*> parts;
    for (const Case& c : cases) parts.push_back(&shaken("Part", {c.distance, 0.0f, 0.0f}));
    run(); // rest positions recorded
    CameraEffects::Shake({0.0f, 5.0f, 0.0f}, {});
    run();
    const float full = s.ShakeMagnitude.y * 0.2f;
    // The magnitude swings through zero, and near zero the comparisons below would pass whatever
    // the falloff.
    ASSERT_GT(std::fabs(full), 0.01f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].distance);
        const engine::Vector3 offset = parts[i]->transform().position() - parts[i]->positionTmp;
        EXPECT_NEAR(offset.y, full * cases[i].k, 1e-4f);
        EXPECT_FLOAT_EQ(offset.x, 0.0f);
    }
}

TEST_F(CameraShakeTest, ShakeStartsAgainstThePowerAndDiesAway) {
    CameraShaker& s = shaker();
    CameraEffects::Shake({0.0f, 5.0f, 0.0f}, {1.0f, 2.0f, 3.0f});
    EXPECT_FLOAT_EQ(s.forcePower.y, -5.0f);
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(s.PositionShaker, {1.0f, 2.0f, 3.0f}));
    run();
    // One frame takes the fraction 5 * Frame off the power, and the cosine then applies to the
    // power already reduced.
    EXPECT_NEAR(s.forcePower.y, -5.0f * (1.0f - 5.0f * weapontest::Frame), 1e-4f);
    EXPECT_NEAR(s.ShakeMagnitude.y, s.forcePower.y * std::cos(engine.time().time() * 80.0), 1e-4f);
    run(100);
    EXPECT_NEAR(s.forcePower.y, 0.0f, 1e-3f);
}

TEST_F(CameraShakeTest, WithoutShakerNothingMoves) {
    CameraEffects::Shake({0.0f, 5.0f, 0.0f}, {});
    CameraEffectComponent& part = shaken("Part", {0.0f, 0.0f, 0.0f});
    // Moved after the component was added, so a part that put itself back to where it was created
    // would fail.
    part.transform().setPosition({3.0f, 4.0f, 5.0f});
    run(3);
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(part.transform().position(), {3.0f, 4.0f, 5.0f}));
}

TEST_F(CameraShakeTest, ChildShakesAboutItsLocalRestPosition) {
    CameraShaker& s = shaker();
    engine::SceneObject& rig = scene().createObject("Rig");
    rig.transform().setPosition({0.0f, 100.0f, 0.0f});
    engine::SceneObject& cam = scene().createObject("Cam", &rig);
    cam.transform().setLocalPosition({0.0f, 1.0f, -10.0f});
    CameraEffectComponent& part = cam.addComponent<CameraEffectComponent>();
    run();
    EXPECT_TRUE(engine::Vector3::approximatelyEqual(part.positionTmp, {0.0f, 1.0f, -10.0f}));
    // The centre is the camera's world position, 100 + 1 high, so the distance is zero and the
    // full shake is expected; measured from the local position it would be 100 away and get
    // nothing.
    CameraEffects::Shake({2.0f, 0.0f, 0.0f}, {0.0f, 101.0f, -10.0f});
    run();
    const engine::Vector3 offset = cam.transform().localPosition() - part.positionTmp;
    EXPECT_NEAR(offset.x, s.ShakeMagnitude.x * 0.2f, 1e-4f);
    EXPECT_NE(offset.x, 0.0f);
}

} // namespace
