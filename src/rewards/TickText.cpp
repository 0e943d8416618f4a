#include "rewards/TickText.h"

#include <charconv>

std::optional<std::uint64_t> parseTickText(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

float elapsedMilliseconds(std::uint64_t now, std::uint64_t last) {
    return static_cast<float>((now - last) / 10000u);
}
