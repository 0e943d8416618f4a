#include "game/GameTypes.h"

#include "aircraft/AircraftTypes.h"
#include "content/ContentAssets.h"
#include "content/ContentTypes.h"
#include "enemies/EnemyTypes.h"
#include "platform/PlatformTypes.h"
#include "stage/StageTypes.h"
#include "weapons/WeaponTypes.h"
#include "world/WorldTypes.h"

void registerGameTypes() {
    engine::registerPlatformTypes();
    registerWeaponTypes();
    registerAircraftTypes();
    registerWorldTypes();
    registerEnemyTypes();
    registerStageTypes();
    content::registerContentTypes();
    content::registerContentAssets();
}
