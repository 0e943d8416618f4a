#include "world/WorldTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "world/CircuitMover.h"
#include "world/DayNightController.h"

void registerWorldTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<CircuitMover>();
    r.add<DayNightController>();
}
