/*
 * Reads the standard clocks in ticks of 100 nanoseconds; the wall clock counts from 1970 and is
 * shifted by UnixEpochTicks, while the steady reading has no fixed start and is returned
 * unshifted.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace engine {

DateTime SystemClock::utcNow() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since)
            .count();
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::steadyNow() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return TimeSpan(
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since)
            .count());
}

} // namespace engine
