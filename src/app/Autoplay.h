#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// --autoplay: the game's own pilot flies the player's aircraft (hunting "Enemy", firing its weapons, taking
// the bonus cards) and the run keeps score for one summary line. In a window any key or touch hands the
// controls back to the player.
class Autoplay {
public:
    explicit Autoplay(bool handBackOnInput) : handBackOnInput_(handBackOnInput) {}

    // After every engine frame.
    void afterFrame(engine::Engine& engine);
    // The stage is over: completed ("StageDone" has run its first frame, which pays the reward) or the
    // player's aircraft is gone.
    bool finished() const { return (completed_ && framesInStageDone_ >= 2) || playerDead_; }
    bool flying() const { return takenOver_ && !handedBack_; }

    // "autoplay: stage ..., mode story, waves cleared 6/6, kills 26, score 7650, coins 480, player hp 64,
    // completed yes, level 13, portal shown yes" (the in-flight level, and whether the next-map portal was
    // open at some point of the flight)
    std::string summary() const;

private:
    void takeOver(engine::Engine& engine);
    void handBack(engine::Engine& engine);
    void chooseBonus(engine::Engine& engine);
    void keepArmed(engine::Engine& engine);
    void leadTarget(engine::Engine& engine);
    void record(engine::Engine& engine);

    static constexpr float RoundSpeed = 420.0f; // the player's gun rounds, units a second

    bool handBackOnInput_;
    bool takenOver_ = false;
    bool handedBack_ = false;
    bool completed_ = false;
    int framesInStageDone_ = 0;
    bool playerDead_ = false;
    std::string stage_;
    int mode_ = 0;
    int wavesCleared_ = 0;
    int waves_ = 0;
    int kills_ = 0;
    int score_ = 0;
    int coins_ = 0;
    int playerHP_ = 0;
    int level_ = 0;
    bool portalShown_ = false;
};

} // namespace app
