#pragma once

#include "platform/math/Color.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
class SceneObject;
} // namespace engine

// The ten player aircraft with their bonuses and prices, and the six paints.
namespace aircraft {

struct AircraftInfo {
    std::string_view name;
    std::string_view bonusText;
    int kBoost;
    int kHP;
    int kAttack;
};

inline constexpr std::array<AircraftInfo, 10> Aircraft{{
    {"Iceman", "Boost + 10", 10, 0, 0},
    {"Owl", "Boost + 20", 20, 0, 0},
    {"Candy", "Boost + 30", 30, 0, 0},
    {"Viper", "HP + 100", 0, 100, 0},
    {"Lollipop", "HP + 150", 0, 150, 0},
    {"Commander", "HP + 200", 0, 200, 0},
    {"Ice Cream", "Attack + 1", 0, 0, 1},
    {"Wasp", "Attack + 2", 0, 0, 2},
    {"Shadow", "Attack + 3", 0, 0, 3},
    {"Striker", "Attack + 5", 0, 0, 5},
}};

// Index 1 costs 10 skin stars or 500 diamonds; any other index i costs 20 i skin stars or 500 i diamonds.
constexpr int skinStarPrice(int index) { return index == 1 ? 10 : 20 * index; }
constexpr int diamondPrice(int index) { return 500 * index; }

// Aircraft 0 is always owned; the others once their key ("1" .. "9") reads 1.
bool owned(const engine::PrefStore& store, int index);
// Writes "kBoost", "kHP" and "kAttack" for that aircraft; an index outside 0..9 writes nothing.
void writeBonus(engine::PrefStore& store, int index);

// The mesh of aircraft 0..9 ("player_aircraft_1" .. "player_aircraft_10").
std::string meshName(int index);

inline constexpr int PaintCount = 6;
// Paint 0 white, 1 cyan, 2 black, 3 yellow, 4 green, 5 red.
inline constexpr std::array<engine::Color, PaintCount> Paints{{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 0.92156863f, 0.015686275f, 1.0f},
    {0.0f, 1.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 0.0f, 1.0f},
}};

// Sets the colour of every mesh renderer on the model and below it (each renderer has its own colour, so
// nothing else that shows the same mesh changes), leaving out what the aircraft carries: its weapons (an
// object with a launcher) and the skill-set rockets, with everything below them. A paint outside 0..5 paints
// nothing.
void paintModel(engine::SceneObject& model, int paint);

} // namespace aircraft
