#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillory::Rewards {

// The daily-reward calendar as the profile keeps it under "WeeksRewardList":
//   name,amount,state|name,amount,state|...|~nextRewardDay~isAvailable~isClaimed~theDay
// with "True"/"False" for the flags (read in any letter case).
struct SavedCalendar {
    struct Entry {
        std::string name;
        int amount = 0;
        int state = 0; // 0 unavailable, 1 available, 2 claimed
    };
    std::vector<Entry> entries;
    int nextRewardDay = 0;
    bool isAvailable = false;
    bool isClaimed = false;
    int theDay = 0;

    std::string format() const;
    // Null when the text does not read as a calendar: not five fields, an entry that is not three pieces,
    // a number or flag that does not read, a next day outside 0..7 or a day outside 0..33 (a claim on the
    // 31st once saved 33); `why` says which.
    static std::optional<SavedCalendar> parse(std::string_view text, std::string* why = nullptr);
};

} // namespace Quillory::Rewards
