/*
 * Checks the samples the mixer writes when it sums its voices into an output buffer. Each test
 * starts voices on short hand-made clips, mixes a few frames and compares them with values worked
 * out by hand. Successive mix calls continue where the last one stopped, so the order of mixing,
 * gain changes and stops matters.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using audiotest::makeClip;

std::vector<float> mixFrames(AudioMixer& mixer, int frames, int channels = 1) {
    // The filler lies outside the valid -1..1 range, so a sample the mixer fails to write shows up
    // in the comparison.
    std::vector<float> out(static_cast<std::size_t>(frames * channels), -9.0f);
    mixer.mix(out.data(), frames, channels);
    return out;
}

void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i;
}

TEST(AudioMixer, VoiceGainAndMasterVolumeMultiplyIntoEveryChannel) {
    AudioMixer mixer;
    mixer.play(makeClip("c", {0.8f, 0.8f, 0.8f}), 0.5f, false);
    mixer.setMasterVolume(0.5f);
    // 0.8 * 0.5 * 0.5 = 0.2, written to both channels of both frames.
    expectSamples(mixFrames(mixer, 2, 2), {0.2f, 0.2f, 0.2f, 0.2f});
}

TEST(AudioMixer, VoicesAddUpAndTheSumIsClamped) {
    AudioMixer mixer;
    mixer.play(makeClip("a", {0.3f, 0.9f, -0.9f}), 1.0f, false);
    mixer.play(makeClip("b", {0.2f, 0.9f, -0.9f}), 1.0f, false);
    // The sums are 0.5, 1.8 and -1.8; the last two are cut to 1 and -1.
    expectSamples(mixFrames(mixer, 3), {0.5f, 1.0f, -1.0f});
}

TEST(AudioMixer, OneOffVoiceEndsAtItsLastSampleAndLoopingOneWraps) {
    AudioMixer mixer;
    const VoiceId once = mixer.play(makeClip("once", {0.1f, 0.2f}), 1.0f, false);
    const VoiceId looped = mixer.play(makeClip("loop", {0.0f, 0.4f, 0.0f}), 1.0f, true);
    // The loop alone gives 0, 0.4, 0, 0, 0.4, 0, 0; the one-off voice adds 0.1 and 0.2 to the
    // first two samples and then drops out.
    expectSamples(mixFrames(mixer, 7), {0.1f, 0.6f, 0.0f, 0.0f, 0.4f, 0.0f, 0.0f});
    EXPECT_FALSE(mixer.playing(once));
    EXPECT_TRUE(mixer.playing(looped));
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixer, StoppedVoiceIsSilentAtOnce) {
    AudioMixer mixer;
    // Looping, so the later silence can only come from stop() and not from the clip's end.
    const VoiceId v = mixer.play(makeClip("c", {0.5f, 0.5f, 0.5f, 0.5f}), 1.0f, true);
    expectSamples(mixFrames(mixer, 1), {0.5f});
    mixer.stop(v);
    EXPECT_FALSE(mixer.playing(v));
    expectSamples(mixFrames(mixer, 2), {0.0f, 0.0f});
}

TEST(AudioMixer, GainChangesApplyToTheNextSamples) {
    AudioMixer mixer;
    const VoiceId v = mixer.play(makeClip("c", std::vector<float>(8, 0.5f)), 1.0f, false);
    expectSamples(mixFrames(mixer, 1), {0.5f});
    mixer.setGain(v, 0.2f);
    // The new gain replaces the old one: 0.5 * 0.2 = 0.1.
    expectSamples(mixFrames(mixer, 1), {0.1f});
    mixer.setGain(v, -3.0f);
    expectSamples(mixFrames(mixer, 1), {0.0f}); // a negative gain is silence, not inversion
}

TEST(AudioMixer, ClipAtHalfTheOutputRateIsInterpolated) {
    AudioMixer mixer(44100);
    mixer.play(makeClip("slow", {0.0f, 0.4f, 0.8f}, 22050), 1.0f, false);
    // Each output sample advances half a clip sample, so 0.2 and 0.6 are midpoints. Past the last
    // sample the clip blends into silence, which gives 0.4 before the zeros.
    expectSamples(mixFrames(mixer, 8), {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f, 0.0f, 0.0f});
}

TEST(AudioMixer, NothingToPlayGivesNoVoice) {
    AudioMixer mixer;
    // Id 0 stands for no voice, and playing(0) is therefore false.
    EXPECT_EQ(mixer.play(nullptr, 1.0f, false), 0u);
    EXPECT_EQ(mixer.play(makeClip("empty", {}), 1.0f, true), 0u);
    EXPECT_FALSE(mixer.playing(0));
    expectSamples(mixFrames(mixer, 2), {0.0f, 0.0f});
}

} // namespace
