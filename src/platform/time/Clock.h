#pragma once

#include "platform/time/DateTime.h"

namespace engine {

// The device clock, as the game reads it: local and UTC now, which the player can set to anything, and a
// steady count of the time that passes. Tests set a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime utcNow() const = 0;
    DateTime localNow() const { return utcNow().toLocalTime(); }
    // Time since an arbitrary start of this run that only runs forward at the pace of real time, whatever
    // the device clock is set to (it may stand still while the device sleeps). Only differences within one
    // run mean anything.
    virtual TimeSpan steadyNow() const = 0;
};

// The system's real-time clock, and its monotonic clock for the steady time.
class SystemClock : public Clock {
public:
    DateTime utcNow() const override;
    TimeSpan steadyNow() const override;
};

// A clock that reads what it was last set to.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime utc = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc)) : now_(utc) {}
    DateTime utcNow() const override { return now_; }
    TimeSpan steadyNow() const override { return steady_; }
    // The device clock set to another time (a local value is converted to UTC first); no time passes.
    void set(DateTime t) { now_ = t.toUniversalTime(); }
    // Time passes: the device clock and the steady time both move on.
    void advance(TimeSpan span) {
        now_ = now_.add(span);
        steady_ = steady_ + span;
    }

private:
    DateTime now_;
    TimeSpan steady_;
};

} // namespace engine
