#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Floats to and from text the way std::to_chars and std::from_chars do. libc++ 13 (the browser build's)
// has them for integers only; there the C library stands in (cfloat::), kept to the same rules.

namespace cfloat {

// The shortest %g text that reads back as the same float: below 2^24 the same decimal value as to_chars
// gives, though not always in the same form ("1.2345679e+08" where to_chars writes "123456790"); beyond it
// the same float, where to_chars may write the float's whole integer value.
inline std::string shortest(float f) {
    char buf[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

// All of `text` as a float, as from_chars reads the general form: no leading space or '+', no
// hexadecimal; false, with `out` left as it was, for anything else or a number beyond a float's range.
inline bool parse(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char c = text[0] == '-' ? (text.size() > 1 ? text[1] : '\0') : text[0];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '+' || c == '-')
        return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

} // namespace cfloat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline std::string shortestFloatText(float f) { return cfloat::shortest(f); }
inline bool parseFloatText(std::string_view text, float& out) { return cfloat::parse(text, out); }
#else
// The shortest decimal that reads back as the same float ("0.1", not "0.100000001").
inline std::string shortestFloatText(float f) {
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

// All of `text` as a float in the general form; false, with `out` left as it was, for anything else.
inline bool parseFloatText(std::string_view text, float& out) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = v;
    return true;
}
#endif

} // namespace engine
