#pragma once

#include "platform/ui/UiFocus.h"

#include <SDL.h>

namespace engine {

// The menu command an SDL event stands for: arrow keys, Tab (Shift+Tab back), Enter, Escape; the gamepad's
// d-pad, A, B and shoulder buttons; the mouse wheel. Held arrows and Tab repeat; Enter and Escape do not.
// False for any other event.
bool navCommandFor(const SDL_Event& event, NavCommand& command);

} // namespace engine
