#include "platform/time/LocalZone.h"

#include "platform/time/DateTime.h"

#include <emscripten.h>

#include <cmath>

// The browser's local zone is the page's: its Date object knows the offsets of the zone the device is set to,
// past and future, with no zone data of the game's own.

namespace {

// Minutes east of UTC at a moment in milliseconds since 1970 (UTC).
// clang-format off
EM_JS(double, browserOffsetAtUtc, (double ms), { return -new Date(ms).getTimezoneOffset(); });
// clang-format on

// Minutes east of UTC at a local wall-clock time, given as milliseconds since 1970 read as if it were UTC.
// The Date constructor takes a skipped time with the offset before the change and a repeated time at its
// first occurrence.
// clang-format off
EM_JS(double, browserOffsetAtLocal, (double ms), {
    const wall = new Date(ms);
    const local = new Date(0);
    local.setFullYear(wall.getUTCFullYear(), wall.getUTCMonth(), wall.getUTCDate());
    local.setHours(wall.getUTCHours(), wall.getUTCMinutes(), wall.getUTCSeconds(), wall.getUTCMilliseconds());
    return isNaN(local.getTime()) ? 0 : Math.round((ms - local.getTime()) / 60000);
});
// clang-format on

constexpr std::int64_t TicksPerMinute = 60LL * 10'000'000;

double millisecondsOf(std::int64_t ticks) {
    return std::floor(static_cast<double>(ticks - engine::DateTime::UnixEpochTicks) / 10'000.0);
}

} // namespace

namespace engine::detail {

std::int64_t localOffsetAtUtc(std::int64_t utcTicks) {
    return static_cast<std::int64_t>(browserOffsetAtUtc(millisecondsOf(utcTicks))) * TicksPerMinute;
}

std::int64_t localOffsetAtLocal(std::int64_t localTicks) {
    return static_cast<std::int64_t>(browserOffsetAtLocal(millisecondsOf(localTicks))) * TicksPerMinute;
}

} // namespace engine::detail
