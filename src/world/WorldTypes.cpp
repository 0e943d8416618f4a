/*
 * Adds the world's component types to the one registry instance; a new world component needs its
 * own line here.
 */
#include "world/WorldTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "world/BattleArea.h"
#include "world/CircuitMover.h"
#include "world/DayNightController.h"
#include "world/MusicDirector.h"
#include "world/WorldAtmosphere.h"

void registerWorldTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<CircuitMover>();
    r.add<DayNightController>();
    r.add<WorldAtmosphere>();
    r.add<BattleArea>();
    r.add<MusicDirector>();
}
