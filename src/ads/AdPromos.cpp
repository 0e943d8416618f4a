#include "ads/AdPromos.h"

std::vector<engine::AdPromo> gameAdPromos() {
    return {
        {"NEW STAGE", "Arctic", "Dogfight over frozen fjords. Unlock it in story mode!", "icon_skin_star",
         engine::Color(0.45f, 0.8f, 1.0f, 1.0f)},
        {"FORTUNE WHEEL", "Spin to win", "1500 coins, diamonds and red diamonds on every wheel.", "fortune_wheel",
         engine::Color(1.0f, 0.75f, 0.2f, 1.0f)},
        {"NEW AIRCRAFT", "Skin stars", "Collect skin stars in flight and fly a new airframe.", "icon_skin_star",
         engine::Color(0.75f, 0.5f, 1.0f, 1.0f)},
        {"DAILY REWARDS", "Come back tomorrow", "Eight days of prizes. Miss a day and the week starts over!",
         "chest", engine::Color(0.4f, 0.85f, 0.45f, 1.0f)},
    };
}
