#pragma once

// Registers the component types of the weapon kit with the type registry.
void registerWeaponTypes();
