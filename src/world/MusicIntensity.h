#pragma once



// What the music listens to, once a frame.
struct MusicSituation {
    int enemiesNear = 0;          // enemy aircraft within hearing range of the fight
    float secondsSinceHit = 1e9f; // since the player last lost hit points
    bool missileIncoming = false;
    float health = 1.0f; // hit points over their most, 0..1
};

// How hard the flight music plays: 0 calm (the pad alone), 1 enemies near (with drums), 2 under fire (with
// bass), 3 low health in a fight (with the lead). The level rises at once; it falls one step at a time, each
// step only after the situation has stayed below it for HoldSeconds, so a short lull keeps the music up.
class MusicIntensity {
public:
    float UnderFireSeconds = 4.0f; // a hit counts as "under fire" for this long
    float LowHealth = 0.3f;
    float HoldSeconds = 6.0f;

    // The level the situation alone asks for.
    int target(const MusicSituation& s) const;
    // Advances by `dt` seconds in situation `s`; returns the level now.
    int step(const MusicSituation& s, float dt);
    int level() const { return level_; }

private:
    int level_ = 0;
    float below_ = 0.0f; // seconds the target has stayed under level_
};


