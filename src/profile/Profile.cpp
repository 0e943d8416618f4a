#include "profile/Profile.h"

#include "platform/core/Engine.h"
#include "profile/StageList.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace profile {

engine::PrefStore& store(engine::Engine& engine) { return engine::profileStore(engine); }

int saturated(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

int sumInts(const engine::PrefStore& s, std::initializer_list<std::string_view> keys) {
    std::int64_t sum = 0;
    for (std::string_view key : keys) sum += s.getInt(key);
    return saturated(sum);
}

void addInt(engine::PrefStore& s, std::string_view key, int delta) {
    s.setInt(key, saturated(std::int64_t{s.getInt(key)} + delta));
}

int initialised(engine::PrefStore& s, std::string_view key, int startValue) {
    const int v = s.getInt(key);
    if (v != 0) return v;
    s.setInt(key, startValue);
    return startValue;
}

float initialisedFloat(engine::PrefStore& s, std::string_view key, float startValue) {
    const float v = s.getFloat(key);
    if (v != 0.0f) return v;
    s.setFloat(key, startValue);
    return startValue;
}

bool spend(engine::PrefStore& s, std::string_view key, int price) {
    const int balance = s.getInt(key);
    if (balance < price) return false;
    s.setInt(key, balance - price);
    return true;
}

bool stageOpen(const engine::PrefStore& store, const Stage& stage) {
    return stage.unlockKey.empty() || store.getInt(stage.unlockKey) == 1;
}

} // namespace profile
