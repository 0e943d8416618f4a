// The waits of the chest and the ad reward against a player who moves the device clock, flips the zone,
// restarts the game, goes offline or is fed a network time that went back.

#include "rewards/RewardClock.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "platform/time/ZoneGuard.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace keys = profile::keys;
using engine::TimeSpan;

constexpr double Hour = 3600.0;
constexpr double Wait = 4 * Hour * 1000.0; // the chest's four hours, in milliseconds
const TimedWait Chest{keys::LastChestOpen, keys::ChestWait, "unreadable"};

// One run of the game after another on one profile, with a device clock the player sets and the true time
// running beside it.
class Runs {
public:
    explicit Runs(bool onlineBefore) {
        if (onlineBefore) profile::set(store, keys::NetworkTimeSeen, 1);
        start();
    }
    RewardClock& clock() { return RewardClock::of(*engine_); }
    // Real time passes with the game running: the device clock, the steady time and the true time move on.
    void pass(double seconds) {
        const TimeSpan span(static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond));
        // In steps of at most a minute of frames, as a running game saves.
        for (TimeSpan done; done.ticks() < span.ticks();) {
            const TimeSpan step(std::min(span.ticks() - done.ticks(), 30 * TimeSpan::TicksPerSecond));
            device_->advance(step);
            truth_ = truth_.add(step);
            done = done + step;
            engine_->frame(0.02f);
        }
    }
    // The player sets the device clock; no time passes.
    void setClock(double seconds) { device_->set(device_->utcNow().addSeconds(seconds)); }
    // The game quits and starts again `closedSeconds` later (the device clock went on meanwhile).
    void restart(double closedSeconds) {
        const engine::DateTime device = device_->utcNow().addSeconds(closedSeconds);
        truth_ = truth_.addSeconds(closedSeconds);
        engine_.reset();
        start(device);
    }
    // The network's time arrives, `offsetSeconds` off the truth.
    void network(double offsetSeconds) { clock().networkTime(truth_.addSeconds(offsetSeconds)); }
    bool ready() { return clock().over(Chest, Wait); }

    engine::PrefStore store = engine::PrefStore::inMemory();

private:
    void start(std::optional<engine::DateTime> device = std::nullopt) {
        engine_ = std::make_unique<engine::Engine>();
        engine_->setPrefs(&store);
        engine_->scenes().setActive(std::make_unique<engine::Scene>(*engine_, "Menu"));
        device_ = &engine::Services::of(*engine_).setClock(std::make_unique<engine::ManualClock>());
        device_->set(device.value_or(truth_));
        ready(); // the menu asks as it starts
    }

    engine::DateTime truth_ = *engine::DateTime::fromParts(2026, 5, 4, 10, 0, 0, engine::DateTimeKind::Utc);
    std::unique_ptr<engine::Engine> engine_;
    engine::ManualClock* device_ = nullptr;
};

// Each case opens the chest, then plays out what the player does; a step may check whether the chest is
// ready again at that point.
TEST(RewardClock, NoClockTheDeviceHoldsReleasesTheWaitEarly) {
    struct Step {
        enum Kind { Pass, SetClock, Restart, Network, Zone, Ready, Waits } kind;
        double seconds = 0;
        const char* zone = nullptr;
    };
    using S = Step;
    struct Case {
        const char* name;
        bool onlineBefore, networkAtUse;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"offline, clock forward an hour, then a day",
         true,
         false,
         {{S::SetClock, Hour},
          {S::Waits},
          {S::SetClock, 24 * Hour},
          {S::Waits},
          {S::Restart, 0},
          {S::Waits}}},
        {"offline, clock forward a day, then four hours of play",
         true,
         false,
         {{S::SetClock, 24 * Hour}, {S::Pass, 4 * Hour}, {S::Waits}, {S::Pass, 1}, {S::Ready}}},
        {"offline, played two hours, restarted, played two more",
         true,
         false,
         {{S::Pass, 2 * Hour},
          {S::Restart, 0},
          {S::Pass, 2 * Hour - 120},
          {S::Waits},
          {S::Pass, 121},
          {S::Ready}}},
        {"online, clock forward a day, restarted an hour later with the network",
         true,
         true,
         {{S::SetClock, 24 * Hour}, {S::Restart, Hour}, {S::Waits}, {S::Network, 0}, {S::Waits}}},
        {"online, closed for four hours, back with the network",
         true,
         true,
         {{S::Restart, 4 * Hour}, {S::Waits}, {S::Network, 0}, {S::Waits}, {S::Pass, 1}, {S::Ready}}},
        {"online, closed for four hours, back without the network",
         true,
         true,
         {{S::Restart, 4 * Hour + 1},
          {S::Waits},
          {S::Pass, 4 * Hour - 1},
          {S::Waits},
          {S::Pass, 2},
          {S::Ready}}},
        {"opened offline, the network arrives later and counts the rest",
         true,
         false,
         {{S::Pass, Hour},
          {S::Network, 0},
          {S::Restart, 3 * Hour - 1},
          {S::Network, 0},
          {S::Waits},
          {S::Pass, 2},
          {S::Ready}}},
        {"the network's time back a day at the next start",
         true,
         true,
         {{S::Restart, Hour},
          {S::Network, -24 * Hour},
          {S::Pass, 4 * Hour},
          {S::Waits},
          {S::Pass, 1},
          {S::Ready}}},
        {"the network's time forward a year: only the network is believed",
         true,
         true,
         {{S::Pass, 60}, {S::Network, 365 * 24 * Hour}, {S::Pass, 1}, {S::Ready}}},
        {"clock set back a day, never online: the whole wait again on the device clock",
         false,
         false,
         {{S::SetClock, -24 * Hour}, {S::Pass, 4 * Hour}, {S::Waits}, {S::Pass, 1}, {S::Ready}}},
        {"clock set back a day and restarted, online before",
         true,
         false,
         {{S::SetClock, -24 * Hour},
          {S::Restart, 0},
          {S::Pass, 4 * Hour - 60},
          {S::Waits},
          {S::Pass, 61},
          {S::Ready}}},
        {"zone flipped from UTC-12 to UTC+14 and back, never online",
         false,
         false,
         {{S::Zone, 0, "Etc/GMT-14"},
          {S::Restart, 0},
          {S::Waits},
          {S::Zone, 0, "Etc/GMT+12"},
          {S::Restart, 0},
          {S::Waits},
          {S::Pass, 4 * Hour + 1},
          {S::Ready}}},
        {"never online: the device clock still counts, forward four hours releases",
         false,
         false,
         {{S::SetClock, Hour}, {S::Waits}, {S::SetClock, 3 * Hour + 1}, {S::Ready}}},
        {"never online until now: from the first network time on the device clock counts no more",
         false,
         false,
         {{S::Network, 0}, {S::Restart, 0}, {S::SetClock, 4 * Hour + 1}, {S::Waits}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ZoneGuard> zone;
        zone.emplace("Etc/GMT+12");
        Runs runs(c.onlineBefore);
        if (c.networkAtUse) runs.network(0);
        ASSERT_TRUE(runs.ready()) << "never opened";
        runs.clock().use(Chest, Wait);
        ASSERT_FALSE(runs.ready());
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            switch (s.kind) {
            case S::Pass: runs.pass(s.seconds); break;
            case S::SetClock: runs.setClock(s.seconds); break;
            case S::Restart: runs.restart(s.seconds); break;
            case S::Network: runs.network(s.seconds); break;
            case S::Zone:
                zone.reset();
                zone.emplace(s.zone);
                break;
            case S::Ready: EXPECT_TRUE(runs.ready()); break;
            case S::Waits: EXPECT_FALSE(runs.ready()); break;
            }
        }
    }
}

// What a run leaves in the profile reads back in the next one, and a text an older build saved still reads.
TEST(RewardClock, TheSavedWaitReadsBack) {
    ZoneGuard zone("UTC");
    Runs runs(true);
    runs.network(0);
    runs.clock().use(Chest, Wait);
    const std::string saved = runs.store.getString(keys::ChestWait.name());
    EXPECT_EQ(saved.substr(0, saved.find(',')), "14400000");
    EXPECT_EQ(saved.back(), 'N') << "with when it ends in true time";
    EXPECT_EQ(runs.clock().msLeft(Chest, Wait), Wait);

    runs.store.deleteKey(keys::ChestWait.name()); // as an older build leaves it: the last use alone
    runs.restart(Hour);
    EXPECT_NEAR(runs.clock().msLeft(Chest, Wait), 3 * Hour * 1000, 1) << "the rest on the device clock";

    for (const char* bad : {"x", "-5", "100,12", "100,N", "100,-1N"}) {
        runs.store.setString(keys::ChestWait.name(), bad);
        runs.restart(0);
        EXPECT_NEAR(runs.clock().msLeft(Chest, Wait), 3 * Hour * 1000, 1) << bad << " reads as not saved";
    }
}

} // namespace
