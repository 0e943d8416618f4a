/*
 * Converts between calendar fields, text and a count of 100-nanosecond ticks from the start of
 * year 1, leaving the calendar arithmetic to the date library. parse() reads with Scanner, has
 * fromParts() check the fields, then applies the fraction and any offset; formatting goes back
 * through civil(). Zone offsets come from the detail functions, asked by UTC ticks in one
 * direction and by local ticks in the other.
 */
#include "platform/time/DateTime.h"

#include "platform/time/LocalZone.h"

#include <date/date.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Days from 1 January of year 1 to 1 January 1970, the day that date::sys_days counts as zero.
constexpr std::int64_t DaysFromYearOneToEpoch = 719'162;

// The division drops the time of day, which is right only for ticks of zero or more, as it rounds
// towards zero. A count of 719,163 days and some hours gives day 1, 2 January 1970.
date::sys_days civilDay(std::int64_t ticks) {
    return date::sys_days(date::days(ticks / TimeSpan::TicksPerDay - DaysFromYearOneToEpoch));
}

date::year_month_day civil(std::int64_t ticks) { return date::year_month_day(civilDay(ticks)); }

// A small cursor over the text being parsed.
struct Scanner {
    std::string_view s;
    std::size_t i = 0;

    bool done() const { return i >= s.size(); }
    // The '\0' at the end matches no digit or separator, so the parsing code needs no bounds
    // checks of its own.
    char peek() const { return done() ? '\0' : s[i]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n digits.
    bool digits(int n, int& out) {
        // On failure the cursor stays where it stopped and out holds a partial number, so the
        // caller has to give up, as parse() does.
        out = 0;
        for (int k = 0; k < n; ++k) {
            const char c = peek();
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
            ++i;
        }
        return true;
    }
};

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // A leap second written as 23:59:60 is refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const date::year_month_day ymd{date::year(year), date::month(static_cast<unsigned>(month)),
                                   date::day(static_cast<unsigned>(day))};
    // Catches days the month does not have: 30 February passes the range test above and fails
    // here.
    if (!ymd.ok()) return std::nullopt;
    const std::int64_t days = date::sys_days(ymd).time_since_epoch().count() + DaysFromYearOneToEpoch;
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond,
                    kind);
}

int DateTime::year() const { return static_cast<int>(civil(ticks_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(civil(ticks_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(civil(ticks_).day())); }

DateTime DateTime::addSeconds(double seconds) const {
    const double ms = seconds * 1000.0;
    if (!std::isfinite(ms)) return *this;
    // Rounds to whole milliseconds with halves going away from zero: 0.0625 s is 62.5 ms and
    // becomes 63, and -0.0625 s becomes -63.
    const double rounded = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    const double limit = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
    // Clamps before the cast and the multiplication, which could overflow: 1e300 seconds gives
    // MaxTicks, and -1e300 gives 0. NaN and infinity have already returned the value unchanged.
    if (rounded > limit || rounded < -limit) return DateTime(rounded > 0 ? MaxTicks : 0, kind_);
    return add(TimeSpan(static_cast<std::int64_t>(rounded) * TimeSpan::TicksPerMillisecond));
}

DateTime DateTime::addHours(double hours) const { return addSeconds(hours * 3600.0); }

DateTime DateTime::toLocalTime() const {
    // Any other kind is read as UTC. In a zone two hours ahead, 10:00 becomes 12:00.
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + detail::localOffsetAtUtc(ticks_), DateTimeKind::Local);
}

DateTime DateTime::toUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset has to be looked up by the local ticks, as the UTC time is not known yet.
    return DateTime(ticks_ - detail::localOffsetAtLocal(ticks_), DateTimeKind::Utc);
}

std::int64_t localUtcOffsetTicks(const DateTime& utc) { return detail::localOffsetAtUtc(utc.ticks()); }

std::optional<DateTime> DateTime::parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    Scanner in{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Widths are fixed, so "2024-05-01" is read and "2024-5-1" is refused. A date alone means
    // midnight, local time.
    if (!in.digits(4, year) || !in.eat('-') || !in.digits(2, month) || !in.eat('-') || !in.digits(2, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    bool hasOffset = false;
    std::int64_t offset = 0;
    if (!in.done()) {
        if (!in.eat('T') && !in.eat('t') && !in.eat(' ')) return std::nullopt;
        if (!in.digits(2, hour) || !in.eat(':') || !in.digits(2, minute)) return std::nullopt;
        // Seconds may be left out, but a colon commits to them: "10:30" passes and "10:30:" does
        // not.
        if (in.eat(':') && !in.digits(2, second)) return std::nullopt;
        if (in.eat('.') || in.eat(',')) {
            int n = 0;
            std::int64_t scale = TimeSpan::TicksPerSecond;
            while (in.peek() >= '0' && in.peek() <= '9') {
                // Digits past the seventh are below a tick and are dropped.
                if (n < 7) {
                    // The scale shrinks before it is used: for ".25" the 2 adds 2,000,000 ticks
                    // and the 5 adds 500,000, together a quarter of a second.
                    scale /= 10;
                    fraction += (in.peek() - '0') * scale;
                }
                ++n;
                ++in.i;
            }
            if (n == 0) return std::nullopt;
        }
        if (in.eat('Z') || in.eat('z')) {
            hasOffset = true;
        } else if (in.peek() == '+' || in.peek() == '-') {
            const bool negative = in.peek() == '-';
            ++in.i;
            int oh = 0, om = 0;
            // Takes the spellings "+02:00", "+0200" and "+02"; the last leaves the minutes at 0.
            if (!in.digits(2, oh)) return std::nullopt;
            if (in.eat(':')) {
                if (!in.digits(2, om)) return std::nullopt;
            } else if (!in.done() && !in.digits(2, om)) {
                return std::nullopt;
            }
            if (oh > 14 || om > 59) return std::nullopt;
            offset = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
            hasOffset = true;
        }
        if (!in.done()) return std::nullopt;
    }
    const auto base = fromParts(year, month, day, hour, minute, second, DateTimeKind::Local);
    if (!base) return std::nullopt;
    const std::int64_t ticks = base->ticks() + fraction;
    if (!hasOffset) return DateTime(ticks, DateTimeKind::Local);
    // The offset is how far the written time is ahead of UTC, so it is taken off: 10:00+02:00 is
    // 08:00 UTC, which is then turned into the device's local time.
    const std::int64_t utc = ticks - offset;
    // An offset can push a valid date out of range: 0001-01-01T00:00+01:00 would be an hour before
    // tick 0.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).toLocalTime();
}

std::string DateTime::toString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    std::string out = buf;
    if (fractionTicks() != 0) {
        // Padded to seven digits, so 2,500,000 ticks print as ".2500000", which parse() reads back
        // exactly.
        std::snprintf(buf, sizeof buf, ".%07d", fractionTicks());
        out += buf;
    }
    return out;
}

std::string DateTime::toIso8601() const {
    std::string out = toString();
    // Index 10 is the space after the ten characters of the date.
    out[10] = 'T';
    if (kind_ == DateTimeKind::Utc) return out + "Z";
    const std::int64_t offset = detail::localOffsetAtLocal(ticks_);
    // The sign is taken off before dividing, so hours and minutes both come out positive: three
    // and a half hours behind gives 210 minutes and "-03:30".
    const std::int64_t minutes = (offset < 0 ? -offset : offset) / TimeSpan::TicksPerMinute;
    return out + (offset < 0 ? "-" : "+") + twoDigits(static_cast<int>(minutes / 60)) + ":" +
           twoDigits(static_cast<int>(minutes % 60));
}

} // namespace engine
