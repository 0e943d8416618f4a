/*
 * Forwards the size of the drawing surface to Engine, which holds it, and checks at compile time
 * that both defaults agree.
 */
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"

namespace engine {

static_assert(Screen::DefaultWidth == Engine::DefaultScreenWidth &&
              Screen::DefaultHeight == Engine::DefaultScreenHeight);

int Screen::width() { return Engine::currentScreenWidth(); }
int Screen::height() { return Engine::currentScreenHeight(); }
void Screen::setSize(int w, int h) { Engine::setCurrentScreenSize(w, h); }

} // namespace engine
