/*
 * Records the requested state and applies it to the cursor; the engine overload looks up the input
 * and forwards to the other.
 */
#include "aircraft/MouseLock.h"

#include "platform/input/Input.h"

void MouseLock::MouseLocked(engine::Input& input, bool locked) {
    mouseLocked = locked;
    input.setCursorVisible(!locked);
    input.setCursorLock(input.cursorVisible() ? engine::CursorLockMode::None
                                              : engine::CursorLockMode::Locked);
}

void MouseLock::MouseLocked(engine::Engine& engine, bool locked) {
    MouseLocked(engine::Input::of(engine), locked);
}
