#include "rewards/TickText.h"

#include "platform/core/WholeNumber.h"
#include "platform/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

std::optional<std::uint64_t> parseTickText(std::string_view text) {
    std::uint64_t v = 0;
    if (!engine::parseWholeNumber(text, v)) return std::nullopt;
    return v;
}

std::optional<std::int64_t> readLastUse(std::string_view text) {
    const bool utc = !text.empty() && text.back() == 'Z';
    const auto ticks = parseTickText(utc ? text.substr(0, text.size() - 1) : text);
    // Beyond the last tick of the calendar is no time at all.
    if (!ticks || *ticks > static_cast<std::uint64_t>(engine::DateTime::MaxTicks)) return std::nullopt;
    const auto v = static_cast<std::int64_t>(*ticks);
    if (utc || v == 0) return v;
    return engine::DateTime(v, engine::DateTimeKind::Local).toUniversalTime().ticks();
}

std::string lastUseText(std::int64_t utcTicks) { return std::to_string(utcTicks) + "Z"; }

std::string countdownText(float msToWait, float elapsedMs) {
    // Held to what an int counts in hours: a wait of years reads as one, never as a wrapped number.
    const float s = std::clamp((msToWait - elapsedMs) / 1000.0f, 0.0f, 2.0e9f);
    const int hours = static_cast<int>(s / 3600.0f);
    const float r = s - static_cast<float>(hours) * 3600.0f;
    const int minutes = static_cast<int>(r) / 60;
    const float seconds = std::fmod(r, 60.0f);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", hours, minutes, static_cast<int>(std::round(seconds)));
    return buf;
}
