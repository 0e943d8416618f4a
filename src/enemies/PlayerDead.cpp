/*
 * Forwards the death to the current GameManager, or does nothing without one.
 */
#include "enemies/PlayerDead.h"

#include "stage/GameManager.h"
#include "stage/VolantisGame.h"

namespace VolantisKit {

void PlayerDead::OnDead() {
    if (GameManager* manager = VolantisGame::gameManager.get()) manager->GameOver();
}

} // namespace VolantisKit
