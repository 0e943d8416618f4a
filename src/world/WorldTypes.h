#pragma once

// Registers the world components (scenery helpers) with the type registry.
void registerWorldTypes();
