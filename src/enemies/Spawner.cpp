/*
 * Counts frames and, once enough have passed and the tagged population is below enemyCount, places
 * a scattered copy 20 units above the spawner. The counter returns to zero only after a copy is
 * made, so a spawn held back by a full population happens on the first frame with room.
 */
#include "enemies/Spawner.h"

#include "enemies/Scatter.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/MeshRenderer.h"

namespace VolantisKit {

void Spawner::reflect(engine::Reflector& r) {
    r.field("Objectman", Objectman).help("The object copied");
    r.field("timeSpawn", timeSpawn).help("Frames since the last copy");
    r.field("timeSpawnMax", timeSpawnMax).help("Frames between copies; below 1 means 10");
    r.field("enemyCount", enemyCount).help("Copies while fewer objects than this carry its tag");
    r.field("radian", radian).help("Copies scatter this far on x and z");
}

void Spawner::start() {
    if (auto* renderer = object().getComponent<engine::MeshRenderer>()) renderer->visible = false;
}

void Spawner::update() {
    const engine::SceneObject* original = Objectman.get();
    if (!original) return;
    timeSpawn += 1.0f;
    const int every = timeSpawnMax < 1 ? 10 : timeSpawnMax;
    // The frame count first: the scene is searched only when a spawn is due.
    if (timeSpawn < static_cast<float>(every)) return;
    // While the population is full the counter stays past its limit, so this search runs again
    // every frame.
    if (!(enemyCount > static_cast<float>(scene().findAllWithTag(original->tag()).size()))) return;
    engine::Random& random = engine().random();
    const float x = scatter(random, radian);
    const float z = scatter(random, radian);
    engine::SceneObject& copy = engine().instantiate(
        *original, transform().position() + engine::Vector3(x, 20.0f, z), engine::Quaternion::identity());
    const float s = static_cast<float>(random.rangeInclusive(5, 19));
    const float sx = copy.transform().localScale().x;
    // Only x gets the random length of 5 to 19; y and z both take the copy's former x scale, so
    // its own y and z scales are dropped.
    copy.transform().setLocalScale({s, sx, sx});
    timeSpawn = 0.0f;
}

} // namespace VolantisKit
