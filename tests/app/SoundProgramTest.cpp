// What a player hears: the real program in a window on the offscreen video driver, its sound written by
// SDL's disk audio driver to a file of float stereo samples, which must not be silence.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

class SoundProgram : public programtest::ProgramTest {
protected:
    // Runs the program with its sound going to a file; the samples as written (interleaved stereo floats).
    std::vector<float> record(const std::string& args) {
        const auto raw = dir_ / "sound.raw";
        const programtest::Result r =
            run(args + " --profile '" + profile() + "'",
                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
                    "' ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
        if (noWindow(r)) {
            skipped = true;
            return {};
        }
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(raw, std::ios::binary);
        std::vector<float> samples;
        float s = 0.0f;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
        return samples;
    }
    // The share of quarter-second stretches (of the stereo stream at 44100 Hz) with sound in them.
    static double audibleShare(const std::vector<float>& samples) {
        const std::size_t window = 44100 / 4 * 2;
        std::size_t windows = 0, audible = 0;
        for (std::size_t at = 0; at + window <= samples.size(); at += window) {
            double energy = 0.0;
            for (std::size_t i = at; i < at + window; ++i) energy += samples[i] * samples[i];
            ++windows;
            if (std::sqrt(energy / window) > 0.003) ++audible;
        }
        return windows ? static_cast<double>(audible) / windows : 0.0;
    }
    bool skipped = false;
};

TEST_F(SoundProgram, TenSecondsInTheHangarAreNotSilent) {
    const std::vector<float> samples = record("--scene Menu --frames 900 --dt 0.011111");
    if (skipped) GTEST_SKIP() << "no window here";
    ASSERT_GT(samples.size(), 44100u * 2 * 5) << "several seconds of sound were written";
    EXPECT_GT(audibleShare(samples), 0.9) << "the hangar theme plays throughout";
}

TEST_F(SoundProgram, TheFirstEightSecondsOfAStageAreNotSilent) {
    const std::vector<float> samples =
        record("--scene rpgpp_lt_scene_1.9 --mode story --frames 720 --dt 0.011111");
    if (skipped) GTEST_SKIP() << "no window here";
    ASSERT_GT(samples.size(), 44100u * 2 * 4);
    EXPECT_GT(audibleShare(samples), 0.9) << "engine, wind and music from the start";
}

} // namespace
