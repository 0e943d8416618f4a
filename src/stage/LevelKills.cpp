/*
 * Rewrites the HUD's kill count from GameManager's public fields, and just when a number changes,
 * so the text is not rebuilt at each update.
 */
#include "stage/LevelKills.h"

#include "platform/reflect/Reflector.h"
#include "stage/GameManager.h"
#include "stage/VolantisGame.h"

#include <algorithm>
#include <string>

void LevelKills::reflect(engine::Reflector& r) {
    r.field("Label", Label).help("Shows KILLS n / m for the level");
}

void LevelKills::update() {
    const VolantisKit::GameManager* manager = VolantisKit::VolantisGame::gameManager.get();
    engine::Text* label = Label.get();
    if (!manager || !label) return;
    // No kills a level makes every kill a level: one kill to go.
    const int perLevel = std::max(1, manager->KillsPerLevel);
    const int kills = std::clamp(manager->ActualKills, 0, perLevel);
    // The remembered values start at -1, which the clamped numbers can never equal, so the first
    // update with a manager and a label writes the text.
    if (kills == shownKills_ && perLevel == shownPerLevel_) return;
    shownKills_ = kills;
    shownPerLevel_ = perLevel;
    label->setText("KILLS " + std::to_string(kills) + " / " + std::to_string(perLevel));
}
