#include "profile/Profile.h"

#include "platform/core/Engine.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

namespace profile {

engine::PrefStore& store(engine::Engine& engine) { return engine::profileStore(engine); }

int sum(const engine::PrefStore& s, std::initializer_list<IntKey> keys) {
    int total = 0;
    for (IntKey key : keys) total += get(s, key);
    return total;
}

void add(engine::PrefStore& s, IntKey key, int delta) { set(s, key, get(s, key) + delta); }

int initialised(engine::PrefStore& s, IntKey key, int startValue) {
    const int v = get(s, key);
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

int balance(const engine::PrefStore& s, BalanceKey key, int whenMissing) {
    return s.getInt(key.name(), whenMissing);
}

void addBalance(engine::PrefStore& s, BalanceKey key, int amount) {
    s.setInt(key.name(), balance(s, key) + amount);
}

bool trySpend(engine::PrefStore& s, BalanceKey key, int price) {
    const int held = balance(s, key);
    if (held < price) return false;
    s.setInt(key.name(), held - price);
    return true;
}

bool stageOpen(const engine::PrefStore& store, const Stage& stage) {
    return stage.number == 1 || get(store, keys::stageUnlocked(stage.number)) == 1;
}

} // namespace profile
