/*
 * Finds the scene's stage by name and sets the next stage's flag: the Desert scene, stage 2,
 * writes "Stage3Unlocked" = 1.
 */
#include "profile/StageList.h"

#include "platform/prefs/PrefStore.h"
#include "profile/ProfileKeys.h"

namespace profile {

void unlockStageAfter(engine::PrefStore& store, std::string_view scene) {
    const Stage* stage = stageByScene(scene);
    if (!stage || stage->number >= static_cast<int>(Stages.size())) return;
    store.setInt(keys::stageUnlocked(stage->number + 1), 1);
    store.setInt(keys::onetime, 1);
}

} // namespace profile
