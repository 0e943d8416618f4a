#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace VolantisKit {

enum class SpawnState : std::int32_t { SPAWNING = 0, WAITING = 1, COUNTING = 2 };
constexpr std::array<const char*, 3> enumNames(SpawnState) { return {"SPAWNING", "WAITING", "COUNTING"}; }

// One wave of a stage: `count` copies of `enemy`, one every 1 / `rate` seconds.
struct Wave {
    static constexpr const char* RecordName = "Wave";
    void reflect(engine::Reflector& r);

    std::string name;
    engine::Ref<engine::SceneObject> enemy; // template
    int count = 0;
    float rate = 1.0f; // enemies per second
};

// Runs a story-mode stage as a list of waves: a countdown, the wave's enemies one after another at random
// spawn points, a wait until no "Enemy" is left, then the next countdown. Clearing the last wave unlocks the
// next stage and fades to the stage-completed scene.
class WaveSpawner : public engine::Component {
    VOLANTIS_COMPONENT(WaveSpawner)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    int NextWave() const { return nextWave + 1; }
    float WaveCountdown() const { return waveCountdown; }
    SpawnState State() const { return state; }
    // Waves cleared so far in this scene (a wave spawned again after completion is not counted twice).
    int wavesCleared() const { return cleared_; }
    bool completed() const { return completed_; }

    engine::Ref<engine::Text> waveText;
    engine::Ref<engine::Text> cdText;
    std::vector<Wave> waves;
    int nextWave = 0;
    std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
    float timeBetweenWaves = 5.0f;
    float waveCountdown = 0.0f;
    float searchCountdown = 1.0f;
    SpawnState state = SpawnState::COUNTING;

private:
    bool EnemyIsAlive();
    void WaveCompleted();
    engine::Routine SpawnWave(Wave wave);
    void SpawnEnemy(const engine::SceneObject* enemy);
    void show(engine::Ref<engine::Text>& label, std::string text);

    int cleared_ = 0;
    bool completed_ = false;
};

} // namespace VolantisKit
