#include "world/WorldTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "world/AutopilotGoal.h"
#include "world/CircuitMover.h"
#include "world/DayNightController.h"

void registerWorldTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<CircuitMover>();
    r.add<AutopilotGoal>();
    r.add<DayNightController>();
}
