// The flight music's intensity on scripted flights: it rises at once with the fight and falls a step at a
// time once the fight has stayed quieter for the hold time.
#include "world/MusicIntensity.h"

#include <gtest/gtest.h>

namespace {

MusicSituation calm() { return {}; }
MusicSituation near(int enemies) {
    MusicSituation s;
    s.enemiesNear = enemies;
    return s;
}
MusicSituation hitAgo(float seconds, int enemies = 1, float health = 1.0f) {
    MusicSituation s = near(enemies);
    s.secondsSinceHit = seconds;
    s.health = health;
    return s;
}

TEST(MusicIntensity, TheSituationAloneAsksForALevel) {
    const MusicIntensity m;
    struct Case {
        MusicSituation s;
        int level;
    };
    MusicSituation missile;
    missile.missileIncoming = true;
    MusicSituation hurtAlone;
    hurtAlone.health = 0.1f;
    const Case cases[] = {
        {calm(), 0},           {near(3), 1},           {hitAgo(1.0f), 2},         {hitAgo(5.0f), 1},
        {missile, 2},          {hitAgo(1.0f, 1, 0.2f), 3}, {hitAgo(9.0f, 2, 0.3f), 3}, {hurtAlone, 0},
        {hitAgo(2.0f, 0), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(m.target(c.s), c.level);
}

TEST(MusicIntensity, RisesAtOnceAndFallsOneStepPerHold) {
    MusicIntensity m; // hold 6 s, a hit is "under fire" for 4 s
    // A scripted flight: quiet, enemies appear, a hit, the fight moves on, the enemies are gone.
    struct Segment {
        float seconds;
        MusicSituation s;
        int levelAfter;
    };
    const Segment script[] = {
        {5.0f, calm(), 0},
        {0.1f, near(2), 1},               // enemies near: up at once
        {0.1f, hitAgo(0.0f), 2},          // hit: up at once
        {3.0f, hitAgo(3.0f), 2},          // still under fire
        {5.0f, near(2), 2},               // 5 s quieter: held
        {1.5f, near(2), 1},               // past the hold: one step down
        {0.1f, hitAgo(0.0f, 1, 0.25f), 3}, // hit while badly hurt
        {6.5f, calm(), 2},                // the enemies gone: down one step ...
        {6.5f, calm(), 1},                // ... and another
        {6.5f, calm(), 0},
    };
    for (const Segment& seg : script) {
        for (float t = 0.0f; t < seg.seconds - 1e-4f; t += 0.05f) m.step(seg.s, 0.05f);
        EXPECT_EQ(m.level(), seg.levelAfter) << "after " << seg.seconds << " s";
    }
}

} // namespace
