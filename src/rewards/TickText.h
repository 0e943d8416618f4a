#pragma once

#include "profile/ProfileKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// The waits of the chest and the ad reward run on the device clock in UTC, so moving the device's zone moves
// no wait. The last use of each is kept in the profile as "<UTC ticks>Z"; a bare number (saved by an older
// build) is a tick count of the local clock.

// Null for text that is not an unsigned decimal number (an empty text included).
std::optional<std::uint64_t> parseTickText(std::string_view text);

// Whole milliseconds from `last` to `now`; 0 when `last` is later.
float elapsedMilliseconds(std::uint64_t now, std::uint64_t last);

// The device clock's UTC time now, in ticks.
std::uint64_t nowTicks(engine::Engine& engine);

// Whether a wait of `msToWait` milliseconds from the use at `last` is over now.
bool waitIsOver(engine::Engine& engine, float msToWait, std::uint64_t last);

// The last use saved under `key`, in UTC ticks; 0 (never used) when nothing is saved, and when the text
// does not read, after logging `unreadable`. A last use later than the clock now (the clock was set back)
// is moved to now and saved so: the whole wait runs again from here, it is never cut short.
std::uint64_t loadLastUse(engine::Engine& engine, profile::StringKey key, std::string_view unreadable);

// Saves now as the last use under `key` (the caller flushes the profile) and returns it.
std::uint64_t saveUseNow(engine::Engine& engine, profile::StringKey key);

// "1:02:05": the waiting time left, from the milliseconds of the wait and those elapsed.
std::string countdownText(float msToWait, float elapsedMs);
