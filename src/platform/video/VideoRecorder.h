#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Records the game's frames and sound into an MP4 file (H.264 video, AAC sound) through the FFmpeg
// libraries. The caller hands over frames (RGBA rows, top row first, at the size given to start()) and
// stereo sound; a thread of the recorder's own converts and encodes them, so the frame loop only copies.
class VideoRecorder {
public:
    struct Config {
        std::filesystem::path file;
        int width = 0;  // rounded down to even sizes (the encoder's colour format needs them)
        int height = 0;
        int fps = 30;
        int sampleRate = 48000;
    };
    // A recorder writing `config.file`, or null with one line in `error`.
    static std::unique_ptr<VideoRecorder> start(const Config& config, std::string& error);
    ~VideoRecorder();
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    const Config& config() const { return config_; }
    // One video frame, shown for 1/fps seconds: width * height * 4 bytes of the size given to start()
    // (before rounding), rows top first.
    void addFrame(std::vector<std::uint8_t> rgba, int width, int height);
    // Interleaved stereo samples at the sample rate.
    void addSound(const std::vector<float>& stereo);
    // Encodes what is queued, writes the end of the file; false with `error` set when anything failed.
    bool finish(std::string& error);
    long long framesWritten() const { return framesWritten_; }

private:
    struct Codec;
    VideoRecorder() = default;
    void encodeLoop();

    Config config_;
    std::unique_ptr<Codec> codec_;
    std::mutex mutex_;
    std::condition_variable wake_;
    struct Job {
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        std::vector<float> sound;
    };
    std::deque<Job> jobs_;
    bool closing_ = false;
    std::string error_;
    long long framesWritten_ = 0;
    std::thread thread_;
};

} // namespace engine
