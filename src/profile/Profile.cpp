/*
 * Reads and changes profile values straight in the store, keeping no state of its own. Changes to
 * counters and balances are a read, a saturating plus() and a write back.
 */
#include "profile/Profile.h"

#include "platform/core/Engine.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace profile {

engine::PrefStore& store(engine::Engine& engine) { return engine::profileStore(engine); }

int sum(const engine::PrefStore& s, std::initializer_list<IntKey> keys) {
    // Clamped once at the end, so a partial sum beyond 32 bits is still exact if later keys bring
    // it back.
    std::int64_t total = 0;
    for (IntKey key : keys) total += get(s, key);
    return saturated(total);
}

void add(engine::PrefStore& s, IntKey key, int delta) { set(s, key, plus(get(s, key), delta)); }

int initialised(engine::PrefStore& s, IntKey key, int startValue) {
    const int v = get(s, key);
    // A stored 0 counts as missing, so this does not suit keys where 0 is a valid choice.
    if (v != 0) return v;
    set(s, key, startValue);
    return startValue;
}

float initialised(engine::PrefStore& s, FloatKey key, float startValue) {
    const float v = get(s, key);
    if (v != 0.0f) return v;
    set(s, key, startValue);
    return startValue;
}

void ensureControlSettings(engine::PrefStore& s) {
    initialised(s, keys::CamDistance, DefaultCamDistance);
    if (get(s, keys::modified) == 0 && !has(s, keys::isPlaying)) set(s, keys::isPlaying, 1);
    // Uses has(), so a stored 0 stays. A missing axis becomes 1 when isInverted is 1, otherwise
    // -1.
    if (!has(s, keys::axis)) set(s, keys::axis, get(s, keys::isInverted) == 1 ? 1 : -1);
    if (!has(s, keys::Sensivity)) set(s, keys::Sensivity, DefaultSensivity);
}

int balance(const engine::PrefStore& s, BalanceKey key, int whenMissing) {
    return s.getInt(key.name(), whenMissing);
}

void addBalance(engine::PrefStore& s, BalanceKey key, int amount) {
    s.setInt(key.name(), plus(balance(s, key), amount));
}

bool trySpend(engine::PrefStore& s, BalanceKey key, int price) {
    const int held = balance(s, key);
    // With 300 held, a price of 300 passes and leaves 0; 301 changes nothing.
    if (price < 0 || held < price) return false;
    s.setInt(key.name(), plus(held, -price));
    return true;
}

bool stageOpen(const engine::PrefStore& store, const Stage& stage) {
    return stage.number == 1 || get(store, keys::stageUnlocked(stage.number)) == 1;
}

} // namespace profile
