#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The texts the timed rewards keep in the profile. A last use is "<UTC ticks>Z"; a bare number (saved by an
// older build) is a tick count of the local clock.

// Null for text that is not an unsigned decimal number (an empty text included).
std::optional<std::uint64_t> parseTickText(std::string_view text);

// UTC ticks of a saved last use; null when the text does not read (an empty text included).
std::optional<std::int64_t> readLastUse(std::string_view text);
// The saved form of a last use at `utcTicks`.
std::string lastUseText(std::int64_t utcTicks);

// "1:02:05": the waiting time left, from the milliseconds of the wait and those elapsed.
std::string countdownText(float msToWait, float elapsedMs);
