/*
 * Plays particle effects in a test scene with fixed frame times and checks how many particles are
 * out, where they are and how they look. Most tests set the fields, call play, run frames and then
 * read the particles back. Counts depend on bursts at play, emission per frame, lifetime and the
 * cap, so each test holds the others still while it varies one. Where a test loops over cases, it
 * makes a new effect for each and deactivates the old one to end its emission.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

class ParticleEffectTest : public coretest::CoreFixture {
protected:
    ParticleEffect& effect(const std::string& name = "Fx") {
        ParticleEffect& fx = scene().createObject(name).addComponent<ParticleEffect>();
        // Ten seconds outlasts the short runs here, so particles die during a test only where it
        // sets a shorter lifetime.
        fx.lifetime = 10.0f;
        return fx;
    }
};

TEST_F(ParticleEffectTest, PlayBurstsAtTheObjectsPositionAndParticlesStayInTheWorld) {
    ParticleEffect& fx = effect();
    fx.object().transform().setPosition({5, 6, 7});
    fx.burstCount = 12;
    fx.startSpeed = 0.0f;
    fx.play();
    ASSERT_EQ(fx.particleCount(), 12);
    for (const auto& p : fx.particles()) EXPECT_EQ(p.position, Vector3(5, 6, 7));

    fx.object().transform().setPosition({100, 0, 0});
    run(3, 0.25f);
    for (const auto& p : fx.particles()) EXPECT_EQ(p.position, Vector3(5, 6, 7)) << "not dragged along";

    // The first burst is 0.75 s old and still alive, so 12 + 12 are out. New particles go to the
    // back of the list, which is why back() is at the new position.
    fx.play();
    EXPECT_EQ(fx.particleCount(), 24) << "playing again bursts again";
    EXPECT_EQ(fx.particles().back().position, Vector3(100, 0, 0));
}

struct RateCase {
    float rate;
    float frameTime;
    int frames;
    int expected;
};

TEST_F(ParticleEffectTest, EmissionRateCarriesFractionsAcrossFrames) {
    // The frame times and the emission per frame are exact binary fractions, so their sums carry
    // no rounding and the counts can be compared exactly. With 0.75 a frame the particles come out
    // as 0, 1, 1, 1. No burst is set, so the counts also rest on burstCount being zero by default.
    const RateCase cases[] = {
        {10.0f, 0.25f, 4, 10}, // 2.5 a frame: 2, 3, 2, 3
        {3.0f, 0.25f, 4, 3},   // 0.75 a frame
        {1.0f, 0.125f, 7, 0},  // not a whole particle yet
        {1.0f, 0.125f, 8, 1},  {0.0f, 0.25f, 8, 0},
    };
    for (const RateCase& c : cases) {
        ParticleEffect& fx = effect();
        // Looping keeps the effect's duration from ending emission in the middle of a case.
        fx.loop = true;
        fx.emissionRate = c.rate;
        fx.play();
        run(c.frames, c.frameTime);
        EXPECT_EQ(fx.particleCount(), c.expected) << c.rate << "/s for " << c.frames << " x " << c.frameTime;
        fx.object().setActive(false);
    }
}

TEST_F(ParticleEffectTest, EmissionStopsWithThePlayButParticlesLiveOn) {
    ParticleEffect& fx = effect();
    fx.duration = 1.0f;
    fx.emissionRate = 4.0f;
    fx.lifetime = 1.0f;
    fx.play();
    run(4, 0.25f); // one particle a frame, the effect ends with the fourth
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 4);
    EXPECT_TRUE(fx.isAlive());
    // A particle starts at age 0 at the end of its birth frame. After frame 7 the third is exactly
    // 1 s old and gone, while the fourth is 0.75 s old; one more frame removes that too.
    run(3, 0.25f);
    EXPECT_EQ(fx.particleCount(), 1) << "each particle lives one second";
    run(1, 0.25f);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.isAlive());

    // A looping effect does not end by itself, so here it is stop that ends emission. The two
    // particles are at most 0.75 s old after the next two frames and must both remain.
    fx.loop = true;
    fx.play();
    run(2, 0.25f);
    fx.stop();
    const int out = fx.particleCount();
    EXPECT_EQ(out, 2);
    run(2, 0.25f);
    EXPECT_EQ(fx.particleCount(), out) << "stop ends emission only";
    fx.object().setActive(false);
    EXPECT_EQ(fx.particleCount(), 0) << "deactivation drops them";
}

TEST_F(ParticleEffectTest, LifetimeSizeAndColourOverLife) {
    ParticleEffect& fx = effect();
    fx.burstCount = 1;
    fx.lifetime = 1.0f;
    fx.startSize = 2.0f;
    fx.endSize = 0.0f;
    fx.startColor = {1, 0, 0, 1};
    fx.endColor = {0, 0, 1, 0};
    fx.play();
    // Steps add up: the frames run before each check bring the age to 0, 0.25, 0.5 and 0.75 s. At
    // 0.25 the size is 2 * (1 - 0.25) = 1.5, and alpha fades along with the colour.
    const struct {
        int frames;
        float size;
        Color color;
    } steps[] = {{0, 2.0f, {1, 0, 0, 1}},
                 {1, 1.5f, {0.75f, 0, 0.25f, 0.75f}},
                 {1, 1.0f, {0.5f, 0, 0.5f, 0.5f}},
                 {1, 0.5f, {0.25f, 0, 0.75f, 0.25f}}};
    for (const auto& s : steps) {
        run(s.frames, 0.25f);
        ASSERT_EQ(fx.particleCount(), 1);
        const auto& p = fx.particles()[0];
        EXPECT_FLOAT_EQ(fx.sizeOf(p), s.size) << p.age;
        EXPECT_EQ(fx.colorOf(p), s.color) << p.age;
    }
    run(1, 0.25f);
    EXPECT_EQ(fx.particleCount(), 0) << "gone at the end of its lifetime";
}

TEST_F(ParticleEffectTest, DirectionsStayInsideTheSpreadConeAroundForward) {
    struct SpreadCase {
        float spread;
        float minCos; // of the angle to forward
    };
    // spread is the full opening angle, so a particle may stray from forward by half of it: 60
    // gives cos(30), 180 gives cos(90) = 0. The small slack covers rounding.
    const SpreadCase cases[] = {{0.0f, 0.99999f},
                                {60.0f, std::cos(30.0f * mathf::Deg2Rad) - 1e-5f},
                                {180.0f, -1e-5f},
                                {360.0f, -1.0f}};
    for (const SpreadCase& c : cases) {
        ParticleEffect& fx = effect();
        fx.object().transform().setRotation(Quaternion::euler(0, 90, 0)); // forward is +x
        fx.spread = c.spread;
        fx.startSpeed = 4.0f;
        fx.burstCount = 300;
        // The cap is raised along with the burst so that it cannot cut the sample short.
        fx.maxParticles = 300;
        fx.play();
        ASSERT_EQ(fx.particleCount(), 300);
        float lowest = 1.0f;
        for (const auto& p : fx.particles()) {
            EXPECT_NEAR(p.velocity.length(), 4.0f, 1e-4f);
            const float cosine = Vector3::dot(p.velocity / 4.0f, Vector3::right());
            EXPECT_GE(cosine, c.minCos) << "spread " << c.spread;
            lowest = std::min(lowest, cosine);
        }
        // The cone is filled, not just its axis.
        if (c.spread >= 60.0f) {
            // At least one of the 300 directions must lie more than halfway from the axis to the
            // rim: beyond 15 degrees for a spread of 60, beyond 90 for 360.
            EXPECT_LT(lowest, std::cos(c.spread * 0.25f * mathf::Deg2Rad)) << c.spread;
        }
        if (c.spread == 360.0f) {
            EXPECT_LT(lowest, -0.5f) << "all round includes backwards";
        }
        fx.object().setActive(false);
    }
}

TEST_F(ParticleEffectTest, GravityBendsTheFlight) {
    ParticleEffect& falling = effect("Falling");
    ParticleEffect& straight = effect("Straight");
    for (ParticleEffect* fx : {&falling, &straight}) {
        fx->spread = 0.0f;
        fx->startSpeed = 3.0f;
        fx->burstCount = 1;
    }
    falling.gravityModifier = 2.0f;
    falling.play();
    straight.play();
    run(4, 0.25f);
    const auto& f = falling.particles()[0];
    const auto& s = straight.particles()[0];
    EXPECT_NEAR(f.velocity.y, -2.0f * 9.81f, 1e-3f) << "one second at twice standard gravity";
    EXPECT_FLOAT_EQ(f.velocity.z, 3.0f);
    // A loose bound on purpose of the stepping order: the exact fall is 9.81, while four steps
    // give about 12.26 if velocity is updated first and 7.36 if position is. All lie below -5.
    EXPECT_LT(f.position.y, -5.0f);
    EXPECT_EQ(s.velocity, Vector3(0, 0, 3));
    EXPECT_NEAR(s.position.z, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s.position.y, 0.0f);
}

TEST_F(ParticleEffectTest, MaxParticlesCapsEmissionUpToTheHardLimit) {
    // The burst of 2000 has to reach the hard limit for the last case to hold. A cap of zero is
    // valid and lets nothing out.
    const std::pair<int, int> cases[] = {{20, 20}, {0, 0}, {5000, ParticleEffect::MaxParticlesLimit}};
    for (auto [cap, expected] : cases) {
        ParticleEffect& fx = effect();
        fx.maxParticles = cap;
        fx.burstCount = 2000;
        fx.play();
        EXPECT_EQ(fx.particleCount(), expected) << cap;
        fx.burstCount = 0;
        // This would add 25 particles in the frame. None of the old ones expires in that time, so
        // no room opens up.
        fx.emissionRate = 100.0f;
        run(1, 0.25f);
        EXPECT_EQ(fx.particleCount(), expected) << "a full effect drops further emission";
        fx.object().setActive(false);
    }
}

TEST_F(ParticleEffectTest, EffectsDoNotShiftTheGamesRandomSequence) {
    // An engine that plays no effects gives the reference sequence; both engines must start from
    // the same default seed.
    Engine quiet;
    ParticleEffect& fx = effect();
    fx.burstCount = 50;
    fx.emissionRate = 40.0f;
    fx.loop = true;
    fx.play();
    run(5, 0.1f);
    // Makes sure emission took place on top of the burst; otherwise the comparison below would
    // prove nothing about it.
    ASSERT_GT(fx.particleCount(), 50);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine.random().value(), quiet.random().value());
}

} // namespace
