#include "stage/StageTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "stage/GameManager.h"
#include "stage/GameMode.h"
#include "stage/GameUI.h"

void registerStageTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<VolantisKit::GameManager>();
    r.add<VolantisKit::GameUI>();
    r.add<GameMode>();
}
