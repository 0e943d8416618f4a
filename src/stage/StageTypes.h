#pragma once

// Registers the stage-flow component types with the type registry.
void registerStageTypes();
