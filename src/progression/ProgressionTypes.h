#pragma once

// Registers the menu shops' component types.
void registerProgressionTypes();
