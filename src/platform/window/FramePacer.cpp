#include "platform/window/FramePacer.h"

namespace engine {

FramePacer::FramePacer(int fps) : fps_(fps) {
    if (fps_ > 0)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
}

FramePacer::Clock::time_point FramePacer::frameEnd(Clock::time_point now) {
    if (fps_ <= 0) return now;
    if (!started_) {
        started_ = true;
        due_ = now + period_;
        return due_;
    }
    due_ += period_;
    // A whole period behind: the schedule starts again from this frame, with no wait and no catching up.
    if (now > due_ + period_) due_ = now;
    return due_;
}

} // namespace engine
