#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace engine {

// Reads `text` as a whole number, all of it: decimal digits, after a '-' for a signed type. False, with
// `out` left as it was, for empty text, any other character (spaces and '+' included) or a number out of
// T's range.
template <class T>
bool parseWholeNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace engine
