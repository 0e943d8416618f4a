/*
 * Turns the scene played into the next stage's unlock flag.
 */
#include "profile/StageList.h"

#include "platform/prefs/PrefStore.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

namespace profile {

void unlockStageAfter(engine::PrefStore& store, std::string_view scene) {
    const Stage* stage = stageByScene(scene);
    // With six stages, stage 5 opens 6, while 6 stops here.
    if (!stage || stage->number >= static_cast<int>(Stages.size())) return;
    set(store, keys::stageUnlocked(stage->number + 1), 1);
    set(store, keys::onetime, 1);
}

} // namespace profile
