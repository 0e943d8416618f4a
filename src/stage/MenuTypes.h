#pragma once

// Registers the component types of the menus outside a flight: the main menu, settings, the stage carousel
// and the tutorials.
void registerMenuTypes();
