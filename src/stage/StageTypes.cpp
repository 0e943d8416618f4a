/*
 * Adds the stage components to the shared type registry in one call, which has to come before
 * anything looks one of them up there.
 */
#include "stage/StageTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "stage/GameManager.h"
#include "stage/GameMode.h"
#include "stage/GameUI.h"
#include "stage/InGameRocket.h"
#include "stage/LevelBonus.h"
#include "stage/LevelKills.h"
#include "stage/LevelProgress.h"
#include "stage/NextMap.h"
#include "stage/Relic.h"
#include "stage/RelicManager.h"
#include "stage/SaveSceneOnLoad.h"
#include "stage/StageDone.h"
#include "stage/TrackPlayer.h"

void registerStageTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    // Two of the classes live in the VolantisKit namespace; the others are global and need no
    // prefix.
    r.add<VolantisKit::GameManager>();
    r.add<VolantisKit::GameUI>();
    r.add<GameMode>();
    r.add<StageDone>();
    r.add<NextMap>();
    r.add<SaveSceneOnLoad>();
    r.add<TrackPlayer>();
    r.add<InGameRocket>();
    r.add<LevelBonus>();
    r.add<LevelProgress>();
    r.add<LevelKills>();
    r.add<RelicManager>();
    r.add<Relic>();
}
