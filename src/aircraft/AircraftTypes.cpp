#include "aircraft/AircraftTypes.h"

#include "aircraft/FlightSystem.h"
#include "aircraft/FlightView.h"
#include "platform/reflect/TypeRegistry.h"

void registerAircraftTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<VolantisKit::FlightSystem>();
    r.add<VolantisKit::FlightView>();
}
