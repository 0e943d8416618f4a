#include "platform/time/LocalZone.h"

#include "platform/time/DateTime.h"

#include <date/tz.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::detail {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The system zone: TZ when it names a zone of the time-zone data ("Europe/Berlin", ":Europe/Berlin"), else
// the one /etc/localtime names; null when neither is known (then local time is UTC).
const date::time_zone* findLocalZone(const char* tz) {
    if (tz && *tz) {
        std::string name(tz[0] == ':' ? tz + 1 : tz);
        try {
            return date::locate_zone(name);
        } catch (const std::exception&) {
        }
    }
    try {
        return date::current_zone();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Finding the zone takes microseconds, so the one found is kept for as long as TZ stays the same.
const date::time_zone* localZone() {
    thread_local bool known = false;
    thread_local std::string knownTz;
    thread_local const date::time_zone* zone = nullptr;
    const char* tz = std::getenv("TZ");
    const std::string_view now = tz ? tz : "";
    if (!known || now != knownTz) {
        zone = findLocalZone(tz);
        knownTz = now;
        known = true;
    }
    return zone;
}

} // namespace

std::int64_t localOffsetAtUtc(std::int64_t utcTicks) {
    const date::time_zone* zone = localZone();
    if (!zone) return 0;
    const date::sys_time<Ticks> t{Ticks(utcTicks - DateTime::UnixEpochTicks)};
    try {
        return std::chrono::duration_cast<Ticks>(zone->get_info(t).offset).count();
    } catch (const std::exception&) {
        return 0;
    }
}

std::int64_t localOffsetAtLocal(std::int64_t localTicks) {
    const date::time_zone* zone = localZone();
    if (!zone) return 0;
    const date::local_time<Ticks> t{Ticks(localTicks - DateTime::UnixEpochTicks)};
    try {
        // A time skipped by a clock change reads as if the earlier offset still held; a time that occurs
        // twice takes its first occurrence.
        const date::local_info info = zone->get_info(t);
        return std::chrono::duration_cast<Ticks>(info.first.offset).count();
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace engine::detail
