// The C-library stand-ins for float to_chars/from_chars (the browser build's libc++ lacks them) follow the
// standard functions the desktop uses: the same texts accepted, the same floats read, the shortest
// decimal values written.
#include "platform/core/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

struct StdRead {
    bool ok;
    float value;
};

StdRead readWithFromChars(std::string_view text) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return {ec == std::errc{} && end == text.data() + text.size(), v};
}

TEST(FloatText, TheStandInAcceptsAndReadsWhatFromCharsDoes) {
    for (const char* text :
         {"1.5",  "-0",    "0.1", "100", "1e5", "1E5",  "2.5e-3", "3.4028235e38", "1.17549435e-38",
          "1e39", "-1e39", "+1",  " 1",  "1 ",  "0x10", "0X1p3",  "inf",          "-inf",
          "nan",  "",      "-",   "--1", "1e",  ".5",   "5.",     "1,5",          "12abc"}) {
        SCOPED_TRACE(text);
        const StdRead want = readWithFromChars(text);
        float got = 42.0f;
        EXPECT_EQ(engine::cfloat::parse(text, got), want.ok);
        if (!want.ok) {
            EXPECT_EQ(got, 42.0f) << "a refused text leaves the float as it was";
        } else if (std::isnan(want.value)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want.value));
        }
    }
}

TEST(FloatText, TheStandInWritesTheShortestDecimalThatReadsBack) {
    std::mt19937 gen(7);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (!std::isfinite(f)) continue;
        const std::string mine = engine::cfloat::shortest(f);
        char buf[48];
        const auto res = std::to_chars(buf, buf + sizeof buf, f);
        const std::string standard(buf, res.ptr);
        ASSERT_EQ(std::strtof(mine.c_str(), nullptr), f) << mine;
        // The same decimal number, whichever of the fixed and the exponent forms each chose; beyond 2^24,
        // where to_chars may write the float's whole integer value ("90282311680" for "9.028231e+10"), the
        // same float.
        if (std::fabs(f) < 16777216.0f)
            ASSERT_EQ(std::strtod(mine.c_str(), nullptr), std::strtod(standard.c_str(), nullptr))
                << mine << " against " << standard;
        ++checked;
    }
    EXPECT_GT(checked, 190000);
}

} // namespace
