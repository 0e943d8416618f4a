#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/time/DateTime.h"
#include "profile/ProfileKey.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// One timed reward's wait as the profile keeps it: the last use (`lastUse`, "<UTC ticks>Z" on the device
// clock, the form older builds read) and what is left of the wait (`left`, see ProfileKeys.h).
struct TimedWait {
    profile::StringKey lastUse;
    profile::StringKey left;
    std::string_view unreadable; // logged once when the saved last use does not read
};

// The clock the chest and the ad reward wait on. The player can set the device clock to anything, so it
// is trusted as little as it must be:
//  - the steady time (Clock::steadyNow) always counts: the time the game has run since the use, carried
//    over a restart by saving what is left of the wait now and then;
//  - once the network's time has arrived in this run (TimeManager), the wait ends at the true time it was
//    due, so the time the game was closed counts too;
//  - the device clock counts only while no network time has ever been known on this profile (a player who
//    never connects still gets the wait in real days); from the first network time on it ends no wait.
// A wait ends by whichever of these ends it first; none of them ends it before the time it lasts has
// passed on that clock, and a clock moved back starts the whole wait again on it rather than cutting it.
// One per engine: it lives through scene changes, so the menu's next visit goes on counting.
class RewardClock : public engine::EngineSystem {
public:
    explicit RewardClock(engine::Engine& engine);
    static RewardClock& of(engine::Engine& engine);

    // The network's time (UTC) has arrived; it runs on by the steady time from here.
    void networkTime(const engine::DateTime& utc);
    // The true time in UTC ticks, once the network has told it in this run.
    std::optional<std::int64_t> trueNow() const;

    // Milliseconds of a `msToWait` wait still to go (0 or less: over).
    double msLeft(const TimedWait& wait, double msToWait);
    // Over once strictly more than the whole wait has passed.
    bool over(const TimedWait& wait, double msToWait) { return msLeft(wait, msToWait) < 0.0; }
    // The reward was used now: the wait starts again (written to the profile; the caller's transaction
    // saves it with what was granted).
    void use(const TimedWait& wait, double msToWait);

    // Saves what is left of the running waits once a minute and when a scene goes, so a restart loses at
    // most a minute of them.
    void beforeUpdate() override;
    void sceneUnloading(engine::Scene& scene) override;

    static constexpr double SaveEverySeconds = 60.0;

private:
    struct Wait {
        std::string lastText, leftText;  // the two keys as last read or written
        std::int64_t lastUse = 0;        // the last use on the device clock, UTC ticks; 0: never used
        std::int64_t left = 0;           // ticks of steady time still to go at `since`
        std::int64_t since = 0;          // steady ticks
        std::optional<std::int64_t> due; // when it ends in true time, UTC ticks
        std::int64_t msToWait = 0;       // in ticks, as last asked
        std::int64_t savedAt = 0;        // steady ticks of the last save
    };

    Wait& load(const TimedWait& key, std::int64_t msToWaitTicks);
    std::int64_t ticksLeft(const Wait& w) const;
    void settleDue(Wait& w);
    void save(const TimedWait& key, Wait& w);
    void saveRunning();
    std::int64_t steady() const;
    std::int64_t deviceNow() const;

    engine::Engine& engine_;
    bool deviceTrusted_; // no network time was ever known on this profile before this run's
    std::optional<std::int64_t> netAt_, netSteady_;
    std::map<std::string, std::pair<TimedWait, Wait>, std::less<>> waits_;
    std::int64_t lastCheck_ = 0;
};
