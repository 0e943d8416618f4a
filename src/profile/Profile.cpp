#include "profile/Profile.h"

#include "platform/core/Engine.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

namespace profile {

engine::PrefStore& store(engine::Engine& engine) { return engine::profileStore(engine); }

int sumInts(const engine::PrefStore& s, std::initializer_list<std::string_view> keys) {
    int sum = 0;
    for (std::string_view key : keys) sum += s.getInt(key);
    return sum;
}

void addInt(engine::PrefStore& s, std::string_view key, int delta) { s.setInt(key, s.getInt(key) + delta); }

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

void ensureControlSettings(engine::PrefStore& s) {
    initialisedFloat(s, keys::CamDistance, DefaultCamDistance);
    if (s.getInt(keys::modified) == 0 && !s.has(keys::isPlaying)) s.setInt(keys::isPlaying, 1);
    if (!s.has(keys::axis)) s.setInt(keys::axis, s.getInt(keys::isInverted) == 1 ? 1 : -1);
    if (!s.has(keys::Sensivity)) s.setFloat(keys::Sensivity, DefaultSensivity);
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
