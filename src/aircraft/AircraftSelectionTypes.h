#pragma once

// Registers the hangar's component types: the aircraft carousel, the paint shop and the confirmed aircraft.
void registerAircraftSelectionTypes();
