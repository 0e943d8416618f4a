#include "rewards/TickText.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WholeNumber.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"

#include <cmath>
#include <cstdio>

std::optional<std::uint64_t> parseTickText(std::string_view text) {
    std::uint64_t v = 0;
    if (!engine::parseWholeNumber(text, v)) return std::nullopt;
    return v;
}

float elapsedMilliseconds(std::uint64_t now, std::uint64_t last) {
    return static_cast<float>((now - last) / 10000u);
}

std::uint64_t nowTicks(engine::Engine& engine) {
    return static_cast<std::uint64_t>(engine::Services::of(engine).clock().localNow().ticks());
}

bool waitIsOver(engine::Engine& engine, float msToWait, std::uint64_t last) {
    return (msToWait - elapsedMilliseconds(nowTicks(engine), last)) / 1000.0f < 0.0f;
}

std::uint64_t loadLastUse(engine::Engine& engine, profile::StringKey key, std::string_view unreadable) {
    const std::string text = profile::get(profile::store(engine), key);
    const auto ticks = parseTickText(text);
    if (!ticks && !text.empty()) engine::Log::line(unreadable);
    return ticks.value_or(0);
}

std::uint64_t saveUseNow(engine::Engine& engine, profile::StringKey key) {
    const std::uint64_t now = nowTicks(engine);
    profile::set(profile::store(engine), key, std::to_string(now));
    return now;
}

std::string countdownText(float msToWait, float elapsedMs) {
    const float s = (msToWait - elapsedMs) / 1000.0f;
    const int hours = static_cast<int>(s) / 3600;
    const float r = s - static_cast<float>(hours) * 3600.0f;
    const int minutes = static_cast<int>(r) / 60;
    const float seconds = std::fmod(r, 60.0f);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", hours, minutes, static_cast<int>(std::round(seconds)));
    return buf;
}
