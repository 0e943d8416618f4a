/*
 * Checks the random generator's ranges, rough evenness and repeatability. Fixed seeds make each
 * test draw the same numbers on every run, so the statistical limits cannot fail by chance from
 * one run to the next. The last tests compare whole sequences to show that equal seeds, reseeding
 * and an engine's configured seed lead to equal draws.
 */
#include "platform/core/Random.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace engine;

// The bounds may come in either order. The stream operator lets a failed case print as "0..4".
struct InclusiveCase {
    int lo, hi;
    friend std::ostream& operator<<(std::ostream& os, const InclusiveCase& c) {
        return os << c.lo << ".." << c.hi;
    }
};

class RangeInclusive : public ::testing::TestWithParam<InclusiveCase> {};

TEST_P(RangeInclusive, YieldsEveryValueOfTheRangeAndNothingElse) {
    const InclusiveCase c = GetParam();
    Random random(7);
    std::map<int, int> seen;
    const int draws = 5000;
    for (int i = 0; i < draws; ++i) ++seen[random.rangeInclusive(c.lo, c.hi)];
    // Puts reversed bounds in order, so {4, 0} is expected to cover the same five values as {0,
    // 4}.
    const int lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
    const int span = hi - lo + 1;
    ASSERT_EQ(static_cast<int>(seen.size()), span);
    EXPECT_EQ(seen.begin()->first, lo);
    EXPECT_EQ(seen.rbegin()->first, hi);
    // Roughly uniform: every value within a third of its share (far outside chance for these draw counts).
    for (const auto& [value, count] : seen) {
        // For 0..4 the share is 5000 / 5 = 1000, so each count must lie above 666 and below 1333.
        // For the 20 values of -10..9 the share is 250 and the limits are 166 and 333.
        EXPECT_GT(count, draws / span * 2 / 3) << value;
        EXPECT_LT(count, draws / span * 4 / 3) << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeInclusive,
                         ::testing::Values(InclusiveCase{0, 4}, InclusiveCase{-10, 9}, InclusiveCase{1, 1},
                                           InclusiveCase{4, 0}, InclusiveCase{-3, -1}));

TEST(EngineRandomTest, RangeExclusiveNeverReachesItsTop) {
    Random random(11);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[random.rangeExclusive(0, 4)];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.rbegin()->first, 3);
    // An empty or reversed range has no value to draw, so the first bound comes back.
    EXPECT_EQ(random.rangeExclusive(5, 5), 5);
    EXPECT_EQ(random.rangeExclusive(5, 2), 5);
}

TEST(EngineRandomTest, FloatDrawsStayInTheirHalfOpenRange) {
    Random random(3);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = random.range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LT(r, 3.0f);
    }
    // Staying within bounds would also hold for a constant. These limits show that the draws
    // spread to both ends.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

TEST(EngineRandomTest, SphereDraws) {
    Random random(5);
    for (int i = 0; i < 1000; ++i) {
        // The squared length is at most 1 exactly when the length is, which spares a square root.
        // Points on the sphere get a small tolerance for rounding.
        ASSERT_LE(random.insideUnitSphere().sqrLength(), 1.0f);
        ASSERT_NEAR(random.onUnitSphere().length(), 1.0f, 1e-5f);
    }
}

// Takes the generator by reference, so the caller's generator moves on by 50 draws and a second
// call continues from there.
std::vector<int> sequence(Random& random) {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(random.rangeInclusive(0, 1000));
    return out;
}

TEST(EngineRandomTest, SameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    const auto first = sequence(a);
    EXPECT_EQ(first, sequence(b));
    EXPECT_NE(first, sequence(c));
    // By now a is 50 draws into its sequence, so equality with the first run shows that seeding
    // resets the whole state.
    a.seed(42);
    EXPECT_EQ(sequence(a), first) << "reseeding starts the sequence over";
}

TEST(EngineRandomTest, EngineGeneratorIsSeededFromItsConfig) {
    EngineConfig config;
    config.seed = 99;
    Engine one(config), two(config);
    Random reference(99);
    const auto expected = sequence(reference);
    EXPECT_EQ(sequence(one.random()), expected);
    // The first engine has already drawn 50 numbers. The second still starts at the beginning, so
    // the engines do not share a generator.
    EXPECT_EQ(sequence(two.random()), expected);
}

} // namespace
