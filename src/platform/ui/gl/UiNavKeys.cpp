/*
 * Translates one SDL event at a time into a menu command, with separate tables for keys and
 * gamepad buttons and a sign test for the wheel. No state is kept between calls. The command is
 * meaningful only when the result is true, so callers must test that first.
 */
#include "platform/ui/gl/UiNavKeys.h"

namespace engine {

namespace {

bool fromKey(const SDL_KeyboardEvent& k, NavCommand& c) {
    const bool repeat = k.repeat != 0;
    switch (k.keysym.sym) {
    case SDLK_UP: c = NavCommand::Up; return true;
    case SDLK_DOWN: c = NavCommand::Down; return true;
    case SDLK_LEFT: c = NavCommand::Left; return true;
    case SDLK_RIGHT: c = NavCommand::Right; return true;
    case SDLK_TAB: c = (k.keysym.mod & KMOD_SHIFT) ? NavCommand::Previous : NavCommand::Next; return true;
    case SDLK_RETURN:
    // The command is written even for a repeat; only the false result tells the caller to drop it,
    // so holding Enter submits once.
    case SDLK_KP_ENTER: c = NavCommand::Submit; return !repeat;
    case SDLK_ESCAPE: c = NavCommand::Cancel; return !repeat;
    default: return false;
    }
}

bool fromPad(Uint8 button, NavCommand& c) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: c = NavCommand::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: c = NavCommand::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: c = NavCommand::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: c = NavCommand::Right; return true;
    case SDL_CONTROLLER_BUTTON_A: c = NavCommand::Submit; return true;
    case SDL_CONTROLLER_BUTTON_B: c = NavCommand::Cancel; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: c = NavCommand::ScrollBack; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: c = NavCommand::ScrollForward; return true;
    default: return false;
    }
}

} // namespace

bool navCommandFor(const SDL_Event& e, NavCommand& c) {
    switch (e.type) {
    case SDL_KEYDOWN: return fromKey(e.key, c);
    case SDL_CONTROLLERBUTTONDOWN: return fromPad(e.cbutton.button, c);
    case SDL_MOUSEWHEEL: {
        // Sideways scrolling counts only when there is no vertical movement. With y = 0 and x = 1
        // this gives -1, which is ScrollForward.
        int y = e.wheel.y != 0 ? e.wheel.y : -e.wheel.x;
        // A flipped wheel reports both axes with the opposite sign, so negating restores the usual
        // meaning.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        if (y == 0) return false;
        // Wheel up (away from the player) goes back, down goes on.
        c = y > 0 ? NavCommand::ScrollBack : NavCommand::ScrollForward;
        return true;
    }
    default: return false;
    }
}

} // namespace engine
