#pragma once

#include "platform/time/DateTime.h"

namespace engine {

// The device clock, as the game reads it: local and UTC now. Tests set a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime utcNow() const = 0;
    DateTime localNow() const { return utcNow().toLocalTime(); }
};

// The system's real-time clock.
class SystemClock : public Clock {
public:
    DateTime utcNow() const override;
};

// A clock that reads what it was last set to.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime utc = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc)) : now_(utc) {}
    DateTime utcNow() const override { return now_; }
    // A local value is converted to UTC first.
    void set(DateTime t) { now_ = t.toUniversalTime(); }
    void advance(TimeSpan span) { now_ = now_.add(span); }

private:
    DateTime now_;
};

} // namespace engine
