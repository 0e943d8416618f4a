#pragma once

#include <string>

namespace engine {
class Reflector;
}

namespace Quillory::Rewards {

// One configured daily reward. Its name is what the saved calendar is matched back by: unique across the
// pools, without ",", "|" or "~".
struct Ember_RewardsItem {
    static constexpr const char* RecordName = "Ember_RewardsItem";

    std::string rewardName;
    std::string rewardImage; // texture name
    int rewardAmount = 0;
    // The profile key a claim credits with the amount ("Coins", "Diamonds", ...); empty credits nothing.
    std::string rewardKey;

    void reflect(engine::Reflector& r);
};

} // namespace Quillory::Rewards
