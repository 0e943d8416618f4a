/*
 * Gathers the registration functions of the engine, of the game's areas and of its content into
 * one call. It keeps no state and adds no type directly, so a new area with its own registration
 * function needs a call here before scene files can name its components.
 */
#include "game/GameTypes.h"

#include "ads/AdsTypes.h"
#include "aircraft/AircraftSelectionTypes.h"
#include "aircraft/AircraftTypes.h"
#include "content/ContentAssets.h"
#include "content/ContentTypes.h"
#include "enemies/EnemyTypes.h"
#include "platform/PlatformTypes.h"
#include "progression/ProgressionTypes.h"
#include "rewards/RewardsTypes.h"
#include "stage/MenuTypes.h"
#include "stage/StageTypes.h"
#include "training/TrainingTypes.h"
#include "weapons/WeaponTypes.h"
#include "world/WorldTypes.h"

void registerGameTypes() {
    engine::registerPlatformTypes();
    registerWeaponTypes();
    registerAircraftTypes();
    registerAircraftSelectionTypes();
    registerProgressionTypes();
    registerMenuTypes();
    registerWorldTypes();
    registerEnemyTypes();
    registerStageTypes();
    registerTrainingTypes();
    registerRewardsTypes();
    registerAdsTypes();
    content::registerContentTypes();
    content::registerContentAssets();
}
