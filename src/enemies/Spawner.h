#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace VolantisKit {

// A population keeper counting frames: while fewer objects carry the tag of Objectman than enemyCount, it
// adds a copy of Objectman's object every timeSpawnMax frames, with a random length.
class Spawner : public engine::Component {
    VOLANTIS_COMPONENT(Spawner)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    engine::Ref<engine::SceneObject> Objectman; // the object whose copies are made
    float timeSpawn = 0.0f;                     // frames since the last spawn
    int timeSpawnMax = 0;                       // frames between spawns; below 1 means 10
    float enemyCount = 0.0f;
    int radian = 0;
};

} // namespace VolantisKit
