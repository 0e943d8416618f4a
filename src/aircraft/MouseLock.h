#pragma once

namespace engine {
class Engine;
class Input;
} // namespace engine

// The cursor lock of the in-game menu: locked while flying, free while a menu is open. Static, as only one
// cursor exists; the engine whose cursor it sets is passed in.
class MouseLock {
public:
    MouseLock() = delete;

    // A locked cursor is hidden and held at the window centre; an unlocked one is shown and free.
    static void MouseLocked(engine::Input& input, bool locked);
    static void MouseLocked(engine::Engine& engine, bool locked);

    static inline bool mouseLocked = false;
};
