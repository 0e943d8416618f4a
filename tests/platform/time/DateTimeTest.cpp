/*
 * Checks date and time arithmetic, parsing, zone conversion and the two clocks against fixed
 * expected values. Times are compared mostly as ticks of 100 nanoseconds, ten million to the
 * second, or as the text they print. A test whose result depends on the system zone sets up a
 * ZoneGuard before it converts or parses, because the expected hours hold only in that zone.
 */
#include "platform/time/DateTime.h"
#include "platform/time/Clock.h"
#include "platform/time/ZoneGuard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Dereferences the result without a check, so the parts must form a real date; impossible ones go
// to fromParts directly.
DateTime local(int y, int mo, int d, int h, int mi, int s) {
    return *DateTime::fromParts(y, mo, d, h, mi, s);
}

TEST(DateTime, TicksCountFromYearOneAndReadBackAsCalendarParts) {
    EXPECT_EQ(DateTime().ticks(), 0);
    EXPECT_EQ(DateTime().year(), 1);
    EXPECT_EQ(DateTime().month(), 1);
    EXPECT_EQ(DateTime().day(), 1);
    const DateTime epoch = local(1970, 1, 1, 0, 0, 0);
    EXPECT_EQ(epoch.ticks(), DateTime::UnixEpochTicks);
    const DateTime t = local(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 2);
    EXPECT_EQ(t.day(), 29);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.minute(), 59);
    EXPECT_EQ(t.second(), 58);
    // The last whole second of year 9999 plus one second less a tick is the largest value, so no
    // tick of year 10000 is representable.
    EXPECT_EQ(local(9999, 12, 31, 23, 59, 59).ticks() + TimeSpan::TicksPerSecond - 1, DateTime::MaxTicks);
}

TEST(DateTime, DatesThatDoNotExistAreRefused) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    for (const Case c : {Case{2023, 2, 29, 0, 0, 0}, Case{2024, 13, 1, 0, 0, 0}, Case{2024, 4, 31, 0, 0, 0},
                         Case{2024, 1, 1, 24, 0, 0}, Case{2024, 1, 1, 0, 60, 0}, Case{0, 1, 1, 0, 0, 0},
                         Case{10000, 1, 1, 0, 0, 0}})
        EXPECT_FALSE(DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.mo << "-" << c.d;
}

TEST(DateTime, AddSecondsRoundsToTheNearestMillisecond) {
    struct Case {
        double seconds;
        std::int64_t ticks;
    };
    // 0.0166 s is 16.6 ms, which becomes 17 ms or 170,000 ticks. Exactly half a millisecond goes
    // up to 1 ms, while 0.49 ms gives nothing.
    for (const Case c :
         {Case{0.0166, 170'000}, Case{0.0164, 160'000}, Case{0.0005, 10'000}, Case{0.00049, 0},
          Case{-0.0166, -170'000}, Case{1.0, 10'000'000}, Case{3600.0, TimeSpan::TicksPerHour}}) {
        const DateTime base = local(2020, 1, 1, 12, 0, 0);
        EXPECT_EQ(base.addSeconds(c.seconds).ticks() - base.ticks(), c.ticks) << c.seconds;
    }
    DateTime t = local(2020, 1, 1, 0, 0, 0);
    // Rounding happens at every addition, so ten steps give 10 × 17 = 170 ms, not the 166 ms of
    // the unrounded sum.
    for (int i = 0; i < 10; ++i) t = t.addSeconds(0.0166);
    EXPECT_EQ(t.millisecond(), 170);
    EXPECT_EQ(local(2020, 1, 1, 0, 0, 0).addHours(25).day(), 2);
    EXPECT_EQ(DateTime().addSeconds(-1.0).ticks(), 0) << "clamped at the minimum";
}

TEST(DateTime, TimeSpanComponentsLeaveOutWholeDays) {
    // 1234 × 10,000 ticks is 1.234 s, so the span runs from 07:00:01.234 to 08:00:00 the next day:
    // 1 day, 0 h, 59 min, 58 s and 766 ms.
    const TimeSpan span =
        local(2020, 1, 11, 8, 0, 0) - local(2020, 1, 10, 7, 0, 0).add(TimeSpan(1234 * 10'000));
    EXPECT_EQ(span.days(), 1);
    EXPECT_EQ(span.hours(), 0);
    EXPECT_EQ(span.minutes(), 59);
    EXPECT_EQ(span.seconds(), 58);
    EXPECT_EQ(span.milliseconds(), 766);
}

TEST(DateTime, ParsesIsoTextWithAndWithoutOffsetIntoLocalTime) {
    ZoneGuard zone("Europe/Berlin"); // UTC+1 in winter, +2 in summer
    struct Case {
        const char* text;
        const char* local; // toString()
    };
    // An offset is taken off to reach UTC, then the Berlin offset is added: 12:00 at -0530 is
    // 17:30 UTC, so 18:30 in March. Text without an offset is already local. Fraction digits past
    // the seventh are cut, not rounded.
    const Case cases[] = {
        {"2020-03-01T12:00:00.123456+00:00", "2020-03-01 13:00:00.1234560"},
        {"2020-03-01T12:00:00Z", "2020-03-01 13:00:00"},
        {"2020-03-01t12:00:00z", "2020-03-01 13:00:00"},
        {"2020-03-01T12:00:00+01:00", "2020-03-01 12:00:00"},
        {"2020-03-01T12:00:00-0530", "2020-03-01 18:30:00"},
        {"2020-03-01T12:00:00+02", "2020-03-01 11:00:00"},
        {"2020-07-01T12:00:00+00:00", "2020-07-01 14:00:00"},
        {"2020-03-01T12:00:00", "2020-03-01 12:00:00"},
        {"2020-03-01 12:00", "2020-03-01 12:00:00"},
        {"2020-03-01", "2020-03-01 00:00:00"},
        {"  2020-03-01T12:00:00.5\n", "2020-03-01 12:00:00.5000000"},
        {"2020-03-01T12:00:00.123456789", "2020-03-01 12:00:00.1234567"},
        {"2020-12-31T23:30:00-01:00", "2021-01-01 01:30:00"},
    };
    for (const Case& c : cases) {
        const auto t = DateTime::parse(c.text);
        // Stops the test on a failed parse, since the lines below dereference the result.
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->toString(), c.local) << c.text;
        EXPECT_EQ(t->kind(), DateTimeKind::Local) << c.text;
    }
}

TEST(DateTime, TextThatIsNotADateTimeDoesNotParse) {
    // The last two are well-formed, but their offsets carry them before tick 0 and past year 9999;
    // parsing refuses these where addSeconds clamps at the minimum.
    for (const char* text :
         {"", "   ", "hello", "2020-3-1", "2020-03-01T", "2020-03-01T12", "2020-03-01T12:00:00.",
          "2020-02-30", "2020-03-01T25:00:00", "2020-03-01T12:00:00+25:00", "2020-03-01T12:00:00+01:00junk",
          "{\"datetime\":1}", "2020-03-01T12:00:00 +01:00", "0001-01-01T00:00:00+01:00",
          "9999-12-31T23:59:59-01:00"})
        EXPECT_FALSE(DateTime::parse(text)) << '"' << text << '"';
}

TEST(DateTime, LocalAndUtcConvertThroughTheSystemZone) {
    {
        ZoneGuard zone("America/New_York");
        // Only the tick count is taken from the helper; the kind is set anew, so this is noon UTC.
        const DateTime utc(local(2021, 1, 15, 12, 0, 0).ticks(), DateTimeKind::Utc);
        EXPECT_EQ(utc.toLocalTime().hour(), 7);
        EXPECT_EQ(utc.toLocalTime().toUniversalTime().ticks(), utc.ticks());
        // The suffix follows the kind: local time carries its zone's offset, UTC a Z.
        EXPECT_EQ(utc.toLocalTime().toIso8601(), "2021-01-15T07:00:00-05:00");
        EXPECT_EQ(utc.toIso8601(), "2021-01-15T12:00:00Z");
    }
    {
        ZoneGuard zone("UTC");
        const DateTime utc(local(2021, 1, 15, 12, 0, 0).ticks(), DateTimeKind::Utc);
        EXPECT_EQ(utc.toLocalTime().hour(), 12);
    }
}

TEST(ManualClock, ReadsWhatItWasSetTo) {
    ZoneGuard zone("Asia/Tokyo");
    engine::ManualClock clock;
    clock.set(local(2030, 5, 6, 10, 0, 0));
    EXPECT_EQ(clock.localNow().toString(), "2030-05-06 10:00:00");
    // Tokyo is nine hours ahead, so 10:00 local is 01:00 UTC.
    EXPECT_EQ(clock.utcNow().hour(), 1);
    EXPECT_EQ(clock.steadyNow().ticks(), 0) << "setting the clock passes no time";
    // Advancing moves both the wall time and the steady time, unlike set.
    clock.advance(TimeSpan(TimeSpan::TicksPerHour));
    EXPECT_EQ(clock.localNow().hour(), 11);
    EXPECT_EQ(clock.steadyNow().ticks(), TimeSpan::TicksPerHour);
    clock.set(local(2020, 1, 1, 0, 0, 0));
    EXPECT_EQ(clock.steadyNow().ticks(), TimeSpan::TicksPerHour) << "nor does setting it back";
    const engine::SystemClock system;
    const DateTime now = system.utcNow();
    // Needs a machine whose own clock is set to 2024 or later.
    EXPECT_GE(now.year(), 2024);
    const TimeSpan a = system.steadyNow(), b = system.steadyNow();
    // Two readings may fall on the same tick, so equality is allowed.
    EXPECT_GE(b.ticks(), a.ticks());
}

} // namespace
