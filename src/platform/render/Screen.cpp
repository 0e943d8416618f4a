/*
 * Passes the surface size through to the engine and keeps the player's interface scale, which is
 * shared by the whole process.
 */
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"

namespace engine {

// Stops the build if the two sets of default sizes drift apart.
static_assert(Screen::DefaultWidth == Engine::DefaultScreenWidth &&
              Screen::DefaultHeight == Engine::DefaultScreenHeight);

int Screen::width() { return Engine::currentScreenWidth(); }
int Screen::height() { return Engine::currentScreenHeight(); }
void Screen::setSize(int w, int h) { Engine::setCurrentScreenSize(w, h); }

namespace {
float playerUiScale = 1.0f;
}

float Screen::uiScale() { return playerUiScale; }
void Screen::setUiScale(float scale) { playerUiScale = scale < 0.5f ? 0.5f : (scale > 3.0f ? 3.0f : scale); }

} // namespace engine
