/*
 * Drives a stage through the cycle COUNTING, SPAWNING, WAITING. The update method runs the
 * countdown and starts the SpawnWave routine, which spreads the enemies over time and then sets
 * WAITING. From there update polls the scene for enemies and calls WaveCompleted, which picks the
 * next wave or, after the last one, unlocks the next stage and fades out. The state field is how
 * the routine and update hand over to each other.
 */
#include "enemies/WaveSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "scenes/StageObjects.h"

#include <cmath>

namespace VolantisKit {

namespace keys = profile::keys;

void Wave::reflect(engine::Reflector& r) {
    r.field("name", name).help("Shown when the wave starts");
    r.field("enemy", enemy).help("Template of the wave's enemies");
    r.field("count", count).help("Enemies in the wave");
    r.field("rate", rate).help("Enemies a second");
}

void WaveSpawner::reflect(engine::Reflector& r) {
    r.field("waveText", waveText).help("Shows the wave's name and completion");
    r.field("cdText", cdText).help("Shows the countdown to the next wave");
    r.field("waves", waves).help("The stage's waves in order");
    r.field("nextWave", nextWave).help("Index of the next wave");
    r.field("spawnPoints", spawnPoints).help("Places enemies appear at, one drawn per enemy");
    r.field("timeBetweenWaves", timeBetweenWaves).help("Countdown before each wave, seconds");
    r.field("waveCountdown", waveCountdown).help("Seconds left before the next wave");
    r.field("searchCountdown", searchCountdown).help("Seconds to the next check for enemies still alive");
    r.field("state", state).help("Counting down, spawning or waiting for the wave's end");
}

void WaveSpawner::show(engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->setText(std::move(text));
}

void WaveSpawner::start() {
    if (spawnPoints.empty()) engine::Log::line("No spawn points referenced.");
    if (waves.empty())
        engine::Log::line("WaveSpawner on " + object().path() + ": no waves; nothing to spawn");
    waveCountdown = timeBetweenWaves;
}

void WaveSpawner::update() {
    if (state == SpawnState::WAITING) {
        if (EnemyIsAlive()) return;
        // No return follows: WaveCompleted has refilled the countdown, and its first step is taken
        // in this same frame.
        WaveCompleted();
    }
    // The countdown stays at or below zero while a wave is spawning, so those frames end up here
    // too and leave without counting.
    if (waveCountdown <= 0.0f) {
        if (state != SpawnState::SPAWNING && nextWave >= 0 && nextWave < static_cast<int>(waves.size())) {
            state = SpawnState::SPAWNING; // at once: the routine must not be started twice
            startRoutine(SpawnWave(waves[static_cast<std::size_t>(nextWave)]));
        }
        return;
    }
    waveCountdown -= time().deltaTime();
    // Rounded to the nearest second: 4.6 shows as 5, and anything below 0.5 as 0.
    show(cdText, std::to_string(static_cast<int>(std::lround(std::max(waveCountdown, 0.0f)))));
}

// Limits the tag search to about once a second. Between searches the answer is true, so the end of
// a wave can be noticed up to a second late.
bool WaveSpawner::EnemyIsAlive() {
    searchCountdown -= time().deltaTime();
    if (searchCountdown > 0.0f) return true;
    searchCountdown = 1.0f;
    return scene().findWithTag(tags::Enemy) != nullptr;
}

// The wave is taken by value because the routine lives on across its waits; a reference into the
// waves vector would dangle if the vector changed meanwhile.
engine::Routine WaveSpawner::SpawnWave(Wave wave) {
    engine::Log::line("Spawning Wave: " + wave.name);
    state = SpawnState::SPAWNING;
    show(cdText, "");
    show(waveText, wave.name);
    if (wave.count > 0 && !(wave.rate > 0.0f))
        engine::Log::line("Wave " + wave.name + " has rate " + std::to_string(wave.rate) +
                          "; its enemies come one a frame");
    for (int i = 0; i < wave.count; ++i) {
        SpawnEnemy(wave.enemy.get());
        // A rate of 4 gives a pause of 0.25 s. The pause follows the last enemy as well, so
        // WAITING begins one interval after it appears.
        co_await engine::WaitSeconds{wave.rate > 0.0f ? 1.0f / wave.rate : 0.0f};
    }
    state = SpawnState::WAITING;
}

void WaveSpawner::SpawnEnemy(const engine::SceneObject* enemy) {
    if (!enemy) {
        engine::Log::line("Spawning Enemy: none (the wave names no enemy template)");
        return;
    }
    engine::Log::line("Spawning Enemy: " + enemy->name());
    // Without spawn points the enemy starts at the spawner, so the stage still goes on.
    const engine::Transform* point = &transform();
    if (!spawnPoints.empty()) {
        // The upper bound is exclusive, so pick is a valid index. If the drawn reference is empty,
        // the spawner's own transform is kept.
        const int pick = engine().random().rangeExclusive(0, static_cast<int>(spawnPoints.size()));
        if (const engine::SceneObject* p = spawnPoints[static_cast<std::size_t>(pick)].get())
            point = &p->transform();
    }
    engine().instantiate(*enemy, point->position(), point->rotation());
}

void WaveSpawner::WaveCompleted() {
    engine::Log::line("Wave Completed!");
    show(waveText, "Wave Completed!");
    state = SpawnState::COUNTING;
    waveCountdown = timeBetweenWaves;
    engine::PrefStore& prefs = profile::store(engine());
    const int length = static_cast<int>(waves.size());
    if (!completed_) cleared_ = std::min(cleared_ + 1, length);
    if (nextWave == length) profile::set(prefs, keys::onetime, 1);
    if (nextWave + 1 <= length - 1) {
        nextWave += 1;
        // With 6 waves the flag is written when nextWave becomes 3, 4 or 5; with four or fewer,
        // every advance writes it.
        if (nextWave >= length - 3) profile::set(prefs, keys::onetime, 1);
        return;
    }

    engine::Log::line("ALL WAVES COMPLETE! Looping...");
    // nextWave stays on the last wave and the countdown is already refilled, so that wave spawns
    // again if the scene outlives the countdown; this flag keeps the repeat out of cleared_.
    completed_ = true;
    profile::unlockStageAfter(prefs, engine().scenes().activeSceneName());
    show(waveText, "Stage Completed!");
    engine().scenes().fadeTo("StageDone", engine::Color::black(), 2.0f);
}

} // namespace VolantisKit
