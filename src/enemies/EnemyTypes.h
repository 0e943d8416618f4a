#pragma once

// Registers the enemy, wave and death-handling component types with the type registry.
void registerEnemyTypes();
