#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "scenes/StageObjects.h"

#include <string>
#include <vector>

namespace VolantisKit {

// Deathmatch spawning: keeps up to enemyCount objects tagged Tag alive, adding one at most every timeSpawn
// seconds near the spawner, from a template drawn at random.
class EnemySpawner : public engine::Component {
    VOLANTIS_COMPONENT(EnemySpawner)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    bool Enabled = true;
    std::vector<engine::Ref<engine::SceneObject>> Objectman; // templates
    float timeSpawn = 3.0f;
    int enemyCount = 10;
    int radius = 10;
    std::string Tag{tags::Enemy};
    float timetemp = 0.0f;
    int indexSpawn = 0;

private:
    void chooseNext();
};

} // namespace VolantisKit
