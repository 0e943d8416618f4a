#pragma once

#include "profile/ProfileKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// The waits of the chest and the ad reward run on the device clock; the last use of each is kept in the
// profile as the decimal text of a tick count.

// Null for text that is not an unsigned decimal number (an empty text included).
std::optional<std::uint64_t> parseTickText(std::string_view text);

// Whole milliseconds from `last` to `now`, in unsigned arithmetic: a `last` later than `now` (the clock was
// set back) wraps round to a very large number.
float elapsedMilliseconds(std::uint64_t now, std::uint64_t last);

// The device clock's local time now, in ticks.
std::uint64_t nowTicks(engine::Engine& engine);

// Whether a wait of `msToWait` milliseconds from the use at `last` is over now.
bool waitIsOver(engine::Engine& engine, float msToWait, std::uint64_t last);

// The last use saved under `key`; 0 (never used) when nothing is saved, and when the text does not read,
// after logging `unreadable`.
std::uint64_t loadLastUse(engine::Engine& engine, profile::StringKey key, std::string_view unreadable);

// Saves now as the last use under `key` (the caller flushes the profile) and returns it.
std::uint64_t saveUseNow(engine::Engine& engine, profile::StringKey key);

// "1:02:05": the waiting time left, from the milliseconds of the wait and those elapsed.
std::string countdownText(float msToWait, float elapsedMs);
