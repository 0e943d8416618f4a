#pragma once

#include <array>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace profile {

// One stage of the game. The number is its position in the list; the carousel (and "activescene") counts
// from 0.
struct Stage {
    int number;
    int activeScene;
    std::string_view scene;   // scene name; the current stage is recognised by the active scene's name
    std::string_view mapName; // shown in the stage carousel
    int cat;                  // reward tier: scales pick-up coins and bonus sizes
};

inline constexpr std::array<Stage, 6> Stages{{
    {1, 0, "rpgpp_lt_scene_1.9", "Woodlands", 20},
    {2, 1, "rpgpp_lt_scene_1.8", "Desert", 30},
    {3, 2, "rpgpp_lt_scene_1.7", "Lonely Island", 40},
    {4, 3, "rpgpp_lt_scene_1.5", "Alpine", 50},
    {5, 4, "rpgpp_lt_scene_1.6", "Arctic", 60},
    {6, 5, "rpgpp_lt_scene_1.10", "Asia", 60},
}};

// The stage played in that scene, or null for a scene that is not a stage (the menu, a test scene).
constexpr const Stage* stageByScene(std::string_view scene) {
    for (const Stage& s : Stages)
        if (s.scene == scene) return &s;
    return nullptr;
}

// Stage 1..6, or null.
constexpr const Stage* stageByNumber(int number) {
    return number >= 1 && number <= static_cast<int>(Stages.size()) ? &Stages[number - 1] : nullptr;
}

// Opens the stage after the one played in that scene and marks the profile for the one-time notices;
// nothing for the last stage or a scene that is not a stage.
void unlockStageAfter(engine::PrefStore& store, std::string_view scene);

// Stage 1 always; the others once their unlock flag (keys::stageUnlocked) is 1.
bool stageOpen(const engine::PrefStore& store, const Stage& stage);

} // namespace profile
