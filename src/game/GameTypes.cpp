#include "game/GameTypes.h"

#include "aircraft/AircraftTypes.h"
#include "content/ContentAssets.h"
#include "content/ContentTypes.h"
#include "platform/PlatformTypes.h"
#include "weapons/WeaponTypes.h"
#include "world/WorldTypes.h"

void registerGameTypes() {
    engine::registerPlatformTypes();
    registerWeaponTypes();
    registerAircraftTypes();
    registerWorldTypes();
    content::registerContentTypes();
    content::registerContentAssets();
}
