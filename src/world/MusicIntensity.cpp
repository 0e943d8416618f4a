/*
 * Picks the level a situation asks for and moves the current one toward it.
 */
#include "world/MusicIntensity.h"



int MusicIntensity::target(const MusicSituation& s) const {
    const bool underFire = s.secondsSinceHit < UnderFireSeconds || s.missileIncoming;
    const bool fighting = underFire || s.enemiesNear > 0;
    // Low health alone is not enough: with no enemy, hit or missile the target is 0.
    if (fighting && s.health <= LowHealth) return 3;
    if (underFire) return 2;
    if (s.enemiesNear > 0) return 1;
    return 0;
}

int MusicIntensity::step(const MusicSituation& s, float dt) {
    const int want = target(s);
    if (want >= level_) {
        level_ = want;
        below_ = 0.0f;
        return level_;
    }
    below_ += dt;
    if (below_ >= HoldSeconds) {
        --level_;
        below_ = 0.0f;
    }
    return level_;
}


