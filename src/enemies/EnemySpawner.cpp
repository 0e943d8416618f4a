/*
 * Adds tagged objects to the scene on a timer while fewer than the limit exist. start draws the
 * first template and starts the clock, so the first spawn also waits timeSpawn. update then checks
 * the timer, the count and the template in that order, and draws the next template after each
 * turn. The tag links the spawns to the count.
 */
#include "enemies/EnemySpawner.h"

#include "enemies/Scatter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"

namespace VolantisKit {

void EnemySpawner::reflect(engine::Reflector& r) {
    r.field("Enabled", Enabled).help("Spawn at all");
    r.field("Objectman", Objectman).help("Templates, one drawn per spawn");
    r.field("timeSpawn", timeSpawn).help("Seconds between spawns at least");
    r.field("enemyCount", enemyCount).help("Most objects of the tag alive at once");
    r.field("radius", radius).help("Spawns scatter this far from the spawner on x and z");
    r.field("Tag", Tag).help("Tag counted and given to what it spawns");
    r.field("timetemp", timetemp).help("When it last spawned, seconds");
    r.field("indexSpawn", indexSpawn).help("The template drawn last");
}

void EnemySpawner::chooseNext() {
    indexSpawn = engine().random().rangeExclusive(0, static_cast<int>(Objectman.size()));
}

void EnemySpawner::start() {
    chooseNext();
    timetemp = static_cast<float>(time().time());
}

void EnemySpawner::update() {
    if (!Enabled) return;
    const float now = static_cast<float>(time().time());
    // The timer first: the scene is searched only when a spawn is due.
    if (!(now > timetemp + timeSpawn)) return;
    // Returning before the timer restarts keeps a spawn due: with a limit of 10, once the count
    // falls to 9 the next update can spawn at once.
    if (static_cast<int>(scene().findAllWithTag(Tag).size()) >= enemyCount) return;
    timetemp = now;
    // An empty list or slot spawns nothing; the timer still runs so the log stays quiet.
    if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size())) return;
    const engine::SceneObject* templ = Objectman[static_cast<std::size_t>(indexSpawn)].get();
    // An empty slot uses up this turn, but a new template is still drawn below for the next one.
    if (templ) {
        engine::Log::line("Spawning Enemy: " + templ->name());
        engine::Random& random = engine().random();
        const float x = scatter(random, radius);
        const float z = scatter(random, radius);
        engine::SceneObject& made = engine().instantiate(
            *templ, transform().position() + engine::Vector3(x, 0.0f, z), engine::Quaternion::identity());
        // Makes the new object count towards enemyCount whatever tag its template carries.
        made.setTag(Tag);
    }
    chooseNext();
}

} // namespace VolantisKit
