/*
 * Adds the flight kit's component classes to the single shared TypeRegistry, one add call per
 * class. The hangar's components are not in this list; they have a registration function of their
 * own, declared in AircraftSelectionTypes.h.
 */
#include "aircraft/AircraftTypes.h"

#include "aircraft/AutopilotGoal.h"

#include "aircraft/CameraSway.h"
#include "aircraft/CockpitWarnings.h"
#include "aircraft/CombatHud.h"
#include "aircraft/DiamondCollect.h"
#include "aircraft/EngineSound.h"
#include "aircraft/FlightSystem.h"
#include "aircraft/FlightView.h"
#include "aircraft/HPcollect.h"
#include "aircraft/Indicator.h"
#include "aircraft/ModernIndicator.h"
#include "aircraft/PlayerController.h"
#include "aircraft/PlayerManager.h"
#include "aircraft/PowerUp.h"
#include "aircraft/RadarSystem.h"
#include "platform/reflect/TypeRegistry.h"

void registerAircraftTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    // A new component of the kit needs both its include above and an add line here; the include
    // alone registers nothing.
    r.add<VolantisKit::FlightSystem>();
    r.add<AutopilotGoal>();
    r.add<VolantisKit::FlightView>();
    r.add<VolantisKit::PlayerController>();
    r.add<PlayerManager>();
    r.add<CameraSway>();
    r.add<Indicator>();
    r.add<ModernIndicator>();
    r.add<Ordnexcomponent::RadarSystem>();
    r.add<VolantisKit::DiamondCollect>();
    r.add<VolantisKit::HPcollect>();
    r.add<VolantisKit::PowerUp>();
    r.add<VolantisKit::EngineSound>();
    r.add<CockpitWarnings>();
    r.add<CombatHud>();
}
