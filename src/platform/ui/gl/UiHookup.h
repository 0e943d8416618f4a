#pragma once

// Wiring of the UI renderer into the frame: inline so that only a program that uses it links the window and
// render system code.

#include "platform/render/RenderSystem.h"
#include "platform/ui/gl/UiRenderer.h"
#include "platform/window/Window.h"

namespace engine {

// Draws the UI after every component's onGui. Returns the drawer id; remove it before the renderer goes.
inline int attachUiRenderer(RenderSystem& render, UiRenderer& ui) {
    return render.addOverlayDrawer([&ui] { ui.drawFrame(); });
}

// Hands the window's events (F1 for the help panel) to the renderer, which must outlive the window.
inline void forwardWindowEvents(Window& window, UiRenderer& ui) {
    window.onEvent([&ui](const SDL_Event& e) { ui.handleEvent(e); });
}

} // namespace engine
