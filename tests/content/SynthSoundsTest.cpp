/*
 * Checks the synthesized sounds by measuring their samples. One table gives the allowed length of
 * each clip and drives the tests for level, length and repeatability; the library is filled before
 * clips are looked up there. The remaining tests call the synthesizer directly to measure what
 * sets the engine loop and the explosion apart.
 */
#include "content/SynthSounds.h"
#include "content/ContentAssets.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct ClipSpec {
    std::string name;
    // Both bounds are inclusive.
    float minSeconds, maxSeconds;
    friend void PrintTo(const ClipSpec& c, std::ostream* os) { *os << c.name; }
};

const std::vector<ClipSpec> Clips = {
    {"gun", 0.08f, 0.2f},      {"rocket", 0.4f, 1.5f},          {"missile", 0.5f, 2.0f},
    {"explosion", 1.2f, 2.0f}, {"explosion_small", 0.3f, 1.0f}, {"pickup", 0.1f, 0.5f},
    {"coin", 0.1f, 0.5f},      {"boost", 0.5f, 1.5f},           {"click", 0.01f, 0.08f},
    {"level_up", 0.5f, 1.5f},  {"empty", 0.03f, 0.15f},         {"engine", 0.95f, 1.05f},
};

class SynthClipTest : public ::testing::TestWithParam<ClipSpec> {};

TEST_P(SynthClipTest, IsAudibleWithinFullScaleAndOfItsLength) {
    const ClipSpec& want = GetParam();
    content::registerContentAssets();
    const auto clip = engine::AudioClipLibrary::instance().find(want.name);
    ASSERT_TRUE(clip) << want.name;
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GE(clip->length(), want.minSeconds);
    EXPECT_LE(clip->length(), want.maxSeconds);
    float peak = 0.0f;
    for (float s : clip->samples) {
        // Checked before the maximum, because `std::max(peak, NaN)` keeps `peak` and would hide
        // the bad sample.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.5f) << "too quiet";
    // The engine clip is a loop and may end away from zero; its join has a test of its own.
    if (want.name != "engine") {
        // One-shots fade out rather than stop on a click.
        EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
    }
}

TEST_P(SynthClipTest, ComesOutTheSameEveryTime) {
    // Two direct calls make the clip twice, where the library could hand back one stored clip.
    // Samples must match exactly, so any noise in a sound has to be repeatable.
    const auto a = content::synthesizeSound(GetParam().name);
    const auto b = content::synthesizeSound(GetParam().name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples, b->samples);
}

INSTANTIATE_TEST_SUITE_P(Contract, SynthClipTest, ::testing::ValuesIn(Clips),
                         [](const ::testing::TestParamInfo<ClipSpec>& p) { return p.param.name; });

TEST(SynthSoundsTest, EngineLoopJoinsWithoutAClick) {
    const auto clip = content::synthesizeSound("engine");
    const auto& s = clip->samples;
    float largestStep = 0.0f;
    double energy = 0.0;
    // Starts at 1 because each step needs the sample before it. The energy sum leaves out sample
    // 0, which hardly changes the average.
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        energy += s[i] * s[i];
    }
    EXPECT_GT(std::sqrt(energy / s.size()), 0.05) << "the hum should be steady, not a blip";
    // The step from the last sample back to the first is no bigger than steps inside the clip.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST(SynthSoundsTest, ExplosionDiesAwayAndRumblesLow) {
    const auto clip = content::synthesizeSound("explosion");
    const auto& s = clip->samples;
    // Root mean square between two times in seconds: 0 to 0.3 covers the first 13230 samples at
    // 44100 a second.
    auto loudness = [&](float from, float to) {
        double sum = 0.0;
        const auto a = static_cast<std::size_t>(from * 44100), b = static_cast<std::size_t>(to * 44100);
        for (std::size_t i = a; i < b; ++i) sum += s[i] * s[i];
        return std::sqrt(sum / static_cast<double>(b - a));
    };
    EXPECT_GT(loudness(0.0f, 0.3f), 3.0 * loudness(1.0f, 1.3f));
    // Low: far fewer zero crossings than the gun's crack.
    auto crossingsPerSecond = [](const engine::AudioClip& c) {
        // Counts sign changes, with zero taken as positive, then divides by the length so that
        // clips of different lengths can be compared.
        int n = 0;
        for (std::size_t i = 1; i < c.samples.size(); ++i)
            n += (c.samples[i - 1] < 0.0f) != (c.samples[i] < 0.0f);
        return n / c.length();
    };
    EXPECT_LT(crossingsPerSecond(*clip), 0.5f * crossingsPerSecond(*content::synthesizeSound("gun")));
}

// The result is a null pointer, which tests as false.
TEST(SynthSoundsTest, UnknownNameGivesNothing) { EXPECT_FALSE(content::synthesizeSound("kazoo")); }

} // namespace
