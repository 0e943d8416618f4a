#pragma once

// Registers every component type the scene files can name (the engine's and the game's) and the game's
// generated content. Safe to call more than once.
void registerGameTypes();
