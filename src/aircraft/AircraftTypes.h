#pragma once

// Registers the component types of the flight kit with the type registry.
void registerAircraftTypes();
