#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in 100-nanosecond ticks, with the day, hour, minute, second and millisecond
// components of its absolute value carrying its sign (-1 h 30 min has hours -1 and minutes -30).
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    static constexpr TimeSpan fromDays(std::int64_t days) { return TimeSpan(days * TicksPerDay); }

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr int days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    constexpr double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }

private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Local, Utc };

// A calendar date and time: 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian calendar) up
// to the end of year 9999, and whether it reads in the device's local zone or in UTC. The local zone is the
// system's: the TZ variable when it names a zone of the system's time-zone data, else /etc/localtime.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The minimum value, 0001-01-01 00:00:00 local.
    constexpr DateTime() = default;
    // Ticks are clamped to the representable range.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind)
        : ticks_(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          kind_(kind) {}
    // Null for a date that does not exist (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour, int minute, int second,
                                             DateTimeKind kind = DateTimeKind::Local);
    static constexpr DateTime minValue() { return DateTime(); }

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    // Ticks into the second, 0 .. 9 999 999.
    int fractionTicks() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerSecond); }

    // Seconds (or hours) rounded to the nearest whole millisecond, halves away from zero, then added.
    DateTime addSeconds(double seconds) const;
    DateTime addHours(double hours) const;
    DateTime addDays(int days) const { return add(TimeSpan::fromDays(days)); }
    DateTime add(TimeSpan span) const { return DateTime(ticks_ + span.ticks(), kind_); }

    // The same instant in the local zone or in UTC (a value already of that kind is returned as it is).
    DateTime toLocalTime() const;
    DateTime toUniversalTime() const;

    // Comparison and difference look at the ticks only, as the clock reads them, whatever the kind.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }
    friend constexpr TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan(a.ticks_ - b.ticks_);
    }

    // ISO 8601: "2020-03-01T12:00:00", with a fraction of up to seven digits ("12:00:00.123456"), optionally
    // followed by "Z" or a UTC offset ("+02:00", "+0200", "+02"); "T" may be a blank; a date alone is
    // midnight. A text with an offset or "Z" is the instant it names, in local time; one without is taken
    // as local time. Leading and trailing blanks are allowed; anything else makes it null.
    static std::optional<DateTime> parse(std::string_view text);

    // "2020-03-01 13:00:00", with ".1234560" when the fraction is not zero.
    std::string toString() const;
    // "2020-03-01T13:00:00.1234560+01:00" for a local value, "...Z" for a UTC one.
    std::string toIso8601() const;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Local;
};

// The offset of the local zone from UTC at a UTC instant, in ticks.
std::int64_t localUtcOffsetTicks(const DateTime& utc);

} // namespace engine
