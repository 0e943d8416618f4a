#pragma once

#include "platform/core/Ref.h"

namespace VolantisKit {

class GameManager;
class GameUI;
class PlayerController;

// Where the stage's singletons find one another. Each fills its entry when it is created and never clears
// it; a Ref left over from an unloaded scene reads as null, and the next scene's component overwrites it.
class VolantisGame {
public:
    VolantisGame() = delete;

    static inline engine::Ref<GameManager> gameManager;
    static inline engine::Ref<GameUI> gameUI;
    static inline engine::Ref<PlayerController> playerController;
};

} // namespace VolantisKit
