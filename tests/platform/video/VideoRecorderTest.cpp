// The recorder's bounded queue: an encoder held up while the game keeps handing over frames.
#include "TestFiles.h"
#include "platform/video/VideoRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

std::string shellOut(const std::string& cmd) {
    std::string out;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    ::pclose(pipe);
    return out;
}

double durationOf(const std::string& probe, const std::string& streamType) {
    const auto at = probe.find("codec_type=" + streamType + "\nduration=");
    if (at == std::string::npos) return -1.0;
    return std::stod(probe.substr(at + std::string("codec_type=\nduration=").size() + streamType.size()));
}

// Lets a test hold the encoding thread at its next picture and know when it is held there.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    bool reached = false;
    void pass() {
        std::unique_lock lock(m);
        reached = true;
        cv.notify_all();
        cv.wait(lock, [&] { return open; });
    }
    void waitReached() {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return reached; });
    }
    void release() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
};

class VideoRecorderQueue : public testfiles::TempDirTest {
protected:
    static constexpr int W = 64, H = 48, Fps = 30, Rate = 48000, Limit = 3;
    Gate gate;
    bool first = true;
    engine::VideoRecorder::Config config() {
        engine::VideoRecorder::Config c;
        c.file = dir_ / "stall.mp4";
        c.width = W;
        c.height = H;
        c.fps = Fps;
        c.sampleRate = Rate;
        c.maxWaitingPictures = Limit;
        c.beforePicture = [this] {
            if (first) gate.pass();
            first = false;
        };
        return c;
    }
};

// With the encoder stuck on the first picture and room for three, seven more frames lose their pictures:
// each becomes the last picture again, so the file still has every frame, lasts as long as its sound, and
// the drops are counted. Once the encoder catches up, pictures are queued again.
TEST_F(VideoRecorderQueue, FullQueueRepeatsTheLastPictureAndKeepsTheLength) {
    if (shellOut("command -v ffprobe").empty()) GTEST_SKIP() << "no ffprobe here";
    const auto config = this->config();
    std::string error;
    auto rec = engine::VideoRecorder::start(config, error);
    ASSERT_TRUE(rec) << error;

    const std::vector<float> frameSound(static_cast<std::size_t>(Rate / Fps) * 2, 0.25f);
    auto frame = [&](std::uint8_t shade) {
        rec->addFrame(std::vector<std::uint8_t>(W * H * 4, shade), W, H);
        rec->addSound(frameSound);
        EXPECT_LE(rec->waitingPictures(), Limit);
    };
    frame(10);
    gate.waitReached(); // the encoder holds the first picture
    for (int i = 1; i <= 10; ++i) frame(static_cast<std::uint8_t>(10 + 20 * i));
    EXPECT_EQ(rec->waitingPictures(), Limit);
    EXPECT_EQ(rec->framesDropped(), 7);
    gate.release();
    while (rec->waitingPictures() > 0) std::this_thread::yield();
    frame(250); // room again: this picture is kept
    ASSERT_TRUE(rec->finish(error)) << error;
    EXPECT_EQ(rec->framesDropped(), 7);
    EXPECT_EQ(rec->framesWritten(), 12);

    const std::string probe = shellOut("ffprobe -v error -show_entries stream=codec_type,duration,nb_frames "
                                       "-of default=noprint_wrappers=1 '" + config.file.string() + "'");
    EXPECT_NE(probe.find("nb_frames=12"), std::string::npos) << probe;
    // Twelve frames one 1/fps apart, no gap where the pictures were dropped: the last starts at 11/fps.
    const std::string times = shellOut("ffprobe -v error -select_streams v -show_entries frame=pts_time "
                                       "-of csv=p=0 '" + config.file.string() + "'");
    ASSERT_FALSE(times.empty());
    std::vector<double> starts;
    std::istringstream lines(times);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) starts.push_back(std::strtod(line.c_str(), nullptr));
    ASSERT_EQ(starts.size(), 12u) << times;
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], double(i) / Fps, 0.001) << times;
    // The sound was never dropped: all twelve frames' worth is there (the encoder's priming aside).
    EXPECT_NEAR(durationOf(probe, "audio"), 12.0 / Fps, 0.03) << probe;
}

// An offline recorder never drops: the feeder waits at the full queue until the encoder takes a picture.
TEST_F(VideoRecorderQueue, OfflineRecorderWaitsInsteadOfDropping) {
    auto c = config();
    c.waitWhenFull = true;
    std::string error;
    auto rec = engine::VideoRecorder::start(c, error);
    ASSERT_TRUE(rec) << error;
    std::atomic<int> added = 0;
    int mostWaiting = 0;
    std::thread feeder([&] {
        for (int i = 0; i < 10; ++i) {
            rec->addFrame(std::vector<std::uint8_t>(W * H * 4, static_cast<std::uint8_t>(20 * i)), W, H);
            mostWaiting = std::max(mostWaiting, rec->waitingPictures());
            ++added;
        }
    });
    gate.waitReached();
    while (added < 1 + Limit) std::this_thread::yield();
    // The encoder holds the first picture and three wait: the feeder is stuck in its fifth frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(added.load(), 1 + Limit);
    gate.release();
    feeder.join();
    ASSERT_TRUE(rec->finish(error)) << error;
    EXPECT_LE(mostWaiting, Limit);
    EXPECT_EQ(rec->framesDropped(), 0);
    EXPECT_EQ(rec->framesWritten(), 10);
}

} // namespace
