/*
 * Opens real SDL audio backends on drivers that need no sound hardware and checks what comes out
 * of them. One test has SDL's disk driver write the mix to a file, waits for enough data, closes
 * the device and compares every sample with the expected gain. The other asks for a driver that
 * does not exist and checks the fallback.
 */
#include "AudioTestSupport.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace engine;

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::path(VOLANTIS_TEST_BINARY_DIR) / ("sdl_audio_" + name);
}

// Reads the file as raw floats in the machine's own byte order. A missing or empty file gives an
// empty vector, and trailing bytes that do not fill a float are dropped.
std::vector<float> readFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

TEST(SdlAudioBackend, DiskDriverWritesTheMixedOutput) {
    const auto file = tempFile("disk.raw");
    // A file left by an earlier run could satisfy the size check below before anything new is
    // written.
    std::filesystem::remove(file);
    // Both variables have to be set before open(), since SDL reads them when it opens the disk
    // device.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1); // milliseconds between buffers: write quickly

    SdlAudioConfig config;
    config.driver = "disk";
    config.bufferFrames = 512;
    std::unique_ptr<AudioBackend> backend = SdlAudioBackend::open(config);
    auto* sdl = dynamic_cast<SdlAudioBackend*>(backend.get());
    ASSERT_NE(sdl, nullptr) << "the disk driver opens without sound hardware";
    EXPECT_EQ(sdl->driver(), "disk");

    backend->setMasterVolume(0.5f);
    // The clip is only 64 samples long, so it has to loop many times to fill even one buffer of
    // 512 frames.
    const VoiceId voice =
        backend->play(audiotest::makeClip("tone", std::vector<float>(64, 0.8f)), 0.5f, true);
    EXPECT_TRUE(backend->playing(voice));
    // Wait (with a generous limit) until the driver has written a few buffers after the play.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Eight buffers in bytes: with two channels, 8 * 512 * 2 * 4 = 32768.
    const std::uintmax_t wanted = 8u * 512u * static_cast<unsigned>(sdl->channels()) * sizeof(float);
    while (std::chrono::steady_clock::now() < limit &&
           (!std::filesystem::exists(file) || std::filesystem::file_size(file) < wanted))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    backend.reset(); // closes the device and flushes the file

    const std::vector<float> samples = readFloats(file);
    ASSERT_GE(samples.size() * sizeof(float), wanted);
    // The expected sample is 0.8 * 0.5 * 0.5 = 0.2, the clip level times the play gain times the
    // master volume.
    int tone = 0;
    for (float s : samples) {
        if (std::abs(s - 0.2f) < 1e-6f)
            ++tone;
        else
            EXPECT_EQ(s, 0.0f) << "only silence (before the play) or the tone at gain 0.5 x volume 0.5";
    }
    EXPECT_GT(tone, 512) << "the looping tone reached the file";
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::filesystem::remove(file);
}

TEST(SdlAudioBackend, UnusableDriverFallsBackToDummyWithOneLogLine) {
    LogCapture log;
    SdlAudioConfig config;
    config.driver = "no_such_driver";
    std::unique_ptr<AudioBackend> backend = SdlAudioBackend::open(config);
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("dummy driver")) << log.lines()[0];
    // Either outcome is accepted: SDL's dummy driver, which must still keep track of voices, or
    // the null backend if SDL gives no device at all.
    if (auto* sdl = dynamic_cast<SdlAudioBackend*>(backend.get())) {
        EXPECT_EQ(sdl->driver(), "dummy");
        const VoiceId voice =
            backend->play(audiotest::makeClip("c", std::vector<float>(100, 0.1f)), 1.0f, true);
        EXPECT_TRUE(backend->playing(voice));
        backend->stop(voice);
        EXPECT_FALSE(backend->playing(voice));
    } else {
        EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    }
}

} // namespace
