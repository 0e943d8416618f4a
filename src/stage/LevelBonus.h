#pragma once

#include "platform/core/Component.h"

namespace engine {
class PrefStore;
}

// Writes the permanent bonuses of the player level ("currentlevel") when its scene starts: armour, boost and
// attack by turns, five levels each. A level outside every range leaves the keys as they were.
class LevelBonus : public engine::Component {
    VOLANTIS_COMPONENT(LevelBonus)
public:
    void reflect(engine::Reflector&) override {}
    void start() override;

    // The bonus keys of player level `level`; the level-up writes them with the level itself.
    static void write(engine::PrefStore& prefs, int level);
};
