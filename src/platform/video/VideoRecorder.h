#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Records the game's frames and sound into an MP4 file (H.264 video, AAC sound) through the FFmpeg
// libraries. The caller hands over frames (RGBA rows, top row first, at the size given to start()) and
// stereo sound; a thread of the recorder's own converts and encodes them, so the frame loop only copies.
// Pictures waiting for that thread are limited: when the encoder falls behind, a frame's picture is dropped
// and the last encoded one shown again in its place, so the video keeps its length and its sync with the
// sound (which is never dropped) while memory stays bounded.
class VideoRecorder {
public:
    struct Config {
        std::filesystem::path file;
        int width = 0;  // rounded down to even sizes (the encoder's colour format needs them)
        int height = 0;
        int fps = 30;
        int sampleRate = 48000;
        int maxWaitingPictures = 0; // pictures queued for the encoder at most; 0: one second's worth (fps)
        // A run not played in real time (a replay or autoplay turned into a video) waits for the encoder
        // instead of dropping pictures: its frames are not due at any wall-clock time.
        bool waitWhenFull = false;
        // Called on the encoding thread before each picture is converted (tests slow the encoder with it).
        std::function<void()> beforePicture;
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
    // Video frames in the file, the repeated ones included (read after finish()).
    long long framesWritten() const { return framesWritten_; }
    // Frames whose picture was dropped for a full queue and shown as the last picture again.
    long long framesDropped() const;
    // Pictures queued for the encoding thread now.
    int waitingPictures() const;

private:
    struct Codec;
    VideoRecorder() = default;
    void encodeLoop();

    Config config_;
    std::unique_ptr<Codec> codec_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable room_; // a queued picture was taken
    // A picture, some sound, or (neither) `repeats` more frames of the last picture.
    struct Job {
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        std::vector<float> sound;
        long long repeats = 0;
    };
    std::deque<Job> jobs_;
    int waitingPictures_ = 0;
    int maxWaitingPictures_ = 1;
    long long framesDropped_ = 0;
    bool closing_ = false;
    std::string error_;
    long long framesWritten_ = 0;
    std::thread thread_;
};

} // namespace engine
