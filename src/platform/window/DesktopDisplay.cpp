/*
 * Finds an engine's DesktopDisplay through the engine's own system lookup.
 */
#include "platform/window/DesktopDisplay.h"

#include "platform/core/Engine.h"

namespace engine {

DesktopDisplay& DesktopDisplay::of(Engine& engine) { return engine.system<DesktopDisplay>(); }

} // namespace engine
