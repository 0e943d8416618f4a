#include "platform/video/VideoRecorder.h"

// The browser build has no encoder and no folder to save a video in: a recording never starts, with one line
// that says so, and the rest of the recorder is never reached.

namespace engine {

struct VideoRecorder::Codec {};

std::unique_ptr<VideoRecorder> VideoRecorder::start(const Config&, std::string& error) {
    error = "videos are not recorded in the browser";
    return nullptr;
}

VideoRecorder::~VideoRecorder() = default;
void VideoRecorder::addFrame(std::vector<std::uint8_t>, int, int) {}
void VideoRecorder::addSound(const std::vector<float>&) {}
bool VideoRecorder::finish(std::string& error) {
    error = "videos are not recorded in the browser";
    return false;
}
long long VideoRecorder::framesDropped() const { return 0; }
int VideoRecorder::waitingPictures() const { return 0; }
void VideoRecorder::encodeLoop() {}

} // namespace engine
