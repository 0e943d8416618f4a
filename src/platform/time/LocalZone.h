#pragma once

#include <cstdint>

namespace engine::detail {

// The device's local zone, in 100-nanosecond ticks east of UTC. The desktop's is the system's time-zone
// data (LocalZone.cpp: TZ when it names a zone, else /etc/localtime); the browser's is the page's own zone
// (WebLocalZone.cpp). An unknown zone is UTC.

// The offset in force at a UTC instant (ticks since 0001-01-01 UTC).
std::int64_t localOffsetAtUtc(std::int64_t utcTicks);
// The offset in force at a local wall-clock time: a time skipped by a clock change reads as if the earlier
// offset still held; a time that occurs twice takes its first occurrence.
std::int64_t localOffsetAtLocal(std::int64_t localTicks);

} // namespace engine::detail
