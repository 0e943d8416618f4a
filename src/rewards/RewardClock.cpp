#include "rewards/RewardClock.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WholeNumber.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/TickText.h"

#include <algorithm>

namespace {

constexpr std::int64_t TicksPerMs = engine::TimeSpan::TicksPerMillisecond;

// Never used, or used up: over however little time passes.
constexpr std::int64_t Over = -1;

std::int64_t waitTicks(double ms) {
    // A wait of more than a thousand years is a thousand years.
    return static_cast<std::int64_t>(std::clamp(ms, 0.0, 3.2e13) * TicksPerMs);
}

// "<ms>" or "<ms>,<UTC ticks>N": what is left of a wait in steady time, and when it ends in true time.
struct SavedLeft {
    std::int64_t ms = 0;
    std::optional<std::int64_t> due;
};

std::optional<SavedLeft> parseLeft(std::string_view text) {
    SavedLeft out;
    const std::size_t comma = text.find(',');
    if (!engine::parseWholeNumber(text.substr(0, comma), out.ms) || out.ms < 0) return std::nullopt;
    if (comma == std::string_view::npos) return out;
    std::string_view due = text.substr(comma + 1);
    std::int64_t ticks = 0;
    if (due.empty() || due.back() != 'N' || !engine::parseWholeNumber(due.substr(0, due.size() - 1), ticks) ||
        ticks < 0 || ticks > engine::DateTime::MaxTicks)
        return std::nullopt;
    out.due = ticks;
    return out;
}

} // namespace

RewardClock::RewardClock(engine::Engine& engine)
    : engine_(engine),
      deviceTrusted_(profile::get(profile::store(engine), profile::keys::NetworkTimeSeen) != 1) {
    lastCheck_ = steady();
}

RewardClock& RewardClock::of(engine::Engine& engine) { return engine.system<RewardClock>(); }

std::int64_t RewardClock::steady() const { return engine::Services::of(engine_).clock().steadyNow().ticks(); }

std::int64_t RewardClock::deviceNow() const { return engine::Services::of(engine_).clock().utcNow().ticks(); }

std::optional<std::int64_t> RewardClock::trueNow() const {
    if (!netAt_) return std::nullopt;
    return *netAt_ + (steady() - *netSteady_);
}

void RewardClock::networkTime(const engine::DateTime& utc) {
    // What each wait still had to go without the network, before the network's time replaces the device's.
    std::map<std::string, std::int64_t, std::less<>> before;
    for (auto& [name, entry] : waits_) before[name] = ticksLeft(entry.second);
    netAt_ = utc.toUniversalTime().ticks();
    netSteady_ = steady();
    for (auto& [name, entry] : waits_) {
        Wait& w = entry.second;
        if (!w.due) w.due = *trueNow() + before[name];
        settleDue(w);
        save(entry.first, w);
    }
    engine::PrefStore& store = profile::store(engine_);
    if (profile::get(store, profile::keys::NetworkTimeSeen) != 1)
        profile::set(store, profile::keys::NetworkTimeSeen, 1);
}

std::int64_t RewardClock::ticksLeft(const Wait& w) const {
    std::int64_t left = w.left - (steady() - w.since);
    if (const auto now = trueNow()) {
        if (w.due) left = std::min(left, *w.due - *now);
    } else if (deviceTrusted_ && w.lastUse != 0) {
        left = std::min(left, w.lastUse + w.msToWait - deviceNow());
    }
    return left;
}

void RewardClock::settleDue(Wait& w) {
    const auto now = trueNow();
    if (!now) return;
    if (!w.due) w.due = *now + std::max<std::int64_t>(ticksLeft(w), Over);
    // Due later than a whole wait from now: the network's time went back past the use. The wait starts
    // again from now, as on the device clock; it is never cut short.
    if (*w.due > *now + w.msToWait) w.due = *now + w.msToWait;
}

RewardClock::Wait& RewardClock::load(const TimedWait& key, std::int64_t msToWait) {
    engine::PrefStore& store = profile::store(engine_);
    const std::string lastText = profile::get(store, key.lastUse);
    const std::string leftText = profile::get(store, key.left);
    auto found = waits_.find(key.left.name());
    if (found != waits_.end() && found->second.second.lastText == lastText &&
        found->second.second.leftText == leftText) {
        found->second.second.msToWait = msToWait;
        return found->second.second;
    }
    // First asked, or the profile was changed behind this clock's back: read again.
    Wait w;
    w.msToWait = msToWait;
    w.since = w.savedAt = steady();
    const auto last = readLastUse(lastText);
    if (!last && !lastText.empty()) engine::Log::line(std::string(key.unreadable));
    w.lastUse = last.value_or(0);
    const std::int64_t device = deviceNow();
    if (w.lastUse > device) {
        // Used later than the clock says it is now (the clock was set back): the whole wait again from here.
        w.lastUse = device;
        profile::set(store, key.lastUse, lastUseText(device));
    }
    w.lastText = profile::get(store, key.lastUse);
    const auto saved = parseLeft(leftText);
    if (saved) {
        w.left = saved->ms > 0 ? std::min(saved->ms, msToWait / TicksPerMs + 1) * TicksPerMs : Over;
        w.left = std::min(w.left, msToWait);
        w.due = saved->due;
    } else {
        // Saved by an older build (the last use alone) or never used: what is left on the device clock.
        w.left = w.lastUse == 0 ? Over : std::clamp(w.lastUse + msToWait - device, Over, msToWait);
    }
    w.leftText = leftText;
    auto& entry = waits_.insert_or_assign(std::string(key.left.name()), std::pair{key, w}).first->second;
    if (trueNow()) {
        const auto due = entry.second.due;
        settleDue(entry.second);
        if (due != entry.second.due) save(key, entry.second);
    }
    return entry.second;
}

double RewardClock::msLeft(const TimedWait& wait, double msToWait) {
    const Wait& w = load(wait, waitTicks(msToWait));
    return static_cast<double>(ticksLeft(w)) / TicksPerMs;
}

void RewardClock::use(const TimedWait& wait, double msToWait) {
    Wait& w = load(wait, waitTicks(msToWait));
    const std::int64_t device = deviceNow();
    w.lastUse = device;
    w.lastText = lastUseText(device);
    profile::set(profile::store(engine_), wait.lastUse, w.lastText);
    w.left = w.msToWait;
    w.since = steady();
    w.due.reset();
    if (const auto now = trueNow()) w.due = *now + w.msToWait;
    save(wait, w);
}

void RewardClock::save(const TimedWait& key, Wait& w) {
    const std::int64_t now = steady();
    w.left = w.left - (now - w.since);
    w.since = w.savedAt = now;
    // Rounded up: a restart never takes off the part of a millisecond.
    const std::int64_t ms = w.left > 0 ? (w.left + TicksPerMs - 1) / TicksPerMs : 0;
    std::string text = std::to_string(ms);
    if (w.due) text += "," + std::to_string(*w.due) + "N";
    // Nothing to keep for a wait never begun.
    if (text == w.leftText || (w.leftText.empty() && w.lastText.empty() && ms == 0)) return;
    profile::set(profile::store(engine_), key.left, text);
    w.leftText = std::move(text);
}

void RewardClock::saveRunning() {
    const engine::PrefStore& store = profile::store(engine_);
    for (auto& [name, entry] : waits_) {
        Wait& w = entry.second;
        // Changed by someone else: read again when next asked, not overwritten.
        if (profile::get(store, entry.first.lastUse) != w.lastText ||
            profile::get(store, entry.first.left) != w.leftText)
            continue;
        save(entry.first, w);
    }
}

void RewardClock::beforeUpdate() {
    const std::int64_t now = steady();
    if (now - lastCheck_ < static_cast<std::int64_t>(SaveEverySeconds * engine::TimeSpan::TicksPerSecond))
        return;
    lastCheck_ = now;
    saveRunning();
}

void RewardClock::sceneUnloading(engine::Scene&) { saveRunning(); }
