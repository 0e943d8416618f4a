#pragma once

#include "platform/core/Component.h"

// Writes the permanent bonuses of the player level ("currentlevel") when its scene starts: armour, boost and
// attack by turns, five levels each. A level outside every range leaves the keys as they were.
class LevelBonus : public engine::Component {
    VOLANTIS_COMPONENT(LevelBonus)
public:
    void reflect(engine::Reflector&) override {}
    void start() override;
};
