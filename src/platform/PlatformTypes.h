#pragma once

namespace engine {

// Registers the engine's own component types (physics, presentation) with the type registry.
void registerPlatformTypes();

} // namespace engine
