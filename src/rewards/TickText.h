#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The last-opening times of the chest and the ad reward are kept as the decimal text of a tick count.
// Null for text that is not an unsigned decimal number (an empty text included).
std::optional<std::uint64_t> parseTickText(std::string_view text);

// Whole milliseconds from `last` to `now`, in unsigned arithmetic: a `last` later than `now` (the clock was
// set back) wraps round to a very large number.
float elapsedMilliseconds(std::uint64_t now, std::uint64_t last);
