#pragma once

#include "app/AutoplayPilot.h"
#include "platform/core/Ref.h"

#include <string>

namespace engine {
class Engine;
class Scene;
class SceneObject;
} // namespace engine

namespace VolantisKit {
class GameManager;
class WaveSpawner;
} // namespace VolantisKit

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
    // completed yes, level 13, portal shown yes, game time 612 s" (the in-flight level, whether the next-map
    // portal was open at some point of the flight, and the game seconds flown in the stage)
    std::string summary() const;
    int kills() const { return kills_; }

    // How fast the pilot's aircraft follows its steering (FlightSystem::RotationSpeed); 0 leaves the
    // aircraft's own value. Set before the first frame.
    float PilotRotationSpeed = 0.0f;
    double seconds() const { return seconds_; }
    bool completed() const { return completed_; }

private:
    // Each gets the player's aircraft ("/Plane1" of this frame's scene; null when there is none).
    void takeOver(engine::Engine& engine, engine::SceneObject* plane);
    void handBack(engine::Engine& engine, engine::SceneObject* plane);
    void chooseBonus(engine::Engine& engine);
    void record(engine::Engine& engine, const engine::SceneObject* plane);

    bool handBackOnInput_;
    AutoplayPilot pilot_;
    bool takenOver_ = false;
    bool handedBack_ = false;
    bool completed_ = false;
    double startedAt_ = 0.0; // game clock when the pilot took over
    double seconds_ = 0.0;   // game seconds flown in the stage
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
    // The stage's game manager and wave spawner, kept once found in `scene_` and found again in another
    // scene or when the kept one is gone or inactive.
    const engine::Scene* scene_ = nullptr;
    engine::Ref<VolantisKit::GameManager> manager_;
    engine::Ref<VolantisKit::WaveSpawner> spawner_;
};

} // namespace app
