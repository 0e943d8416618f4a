/*
 * Adds five component types to the shared type registry, one call per type, so a new hangar
 * component needs its own line here.
 */
#include "aircraft/AircraftSelectionTypes.h"

#include "aircraft/CharacterSelection.h"
#include "aircraft/ColorPicker.h"
#include "aircraft/ColorSelect.h"
#include "aircraft/ModelSpin.h"
#include "aircraft/SelectedAircraft.h"
#include "platform/reflect/TypeRegistry.h"

void registerAircraftSelectionTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<CharacterSelection>();
    r.add<ColorPicker>();
    r.add<ColorSelect>();
    r.add<SelectedAircraft>();
    r.add<ModelSpin>();
}
