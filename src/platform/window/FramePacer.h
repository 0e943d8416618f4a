#pragma once

#include <chrono>

namespace engine {

// Holds a frame rate on average: each frame is due one period after the previous one was due (not after it
// ended), so time lost oversleeping or in a slow frame is made up by the frames after it and the rate does
// not drift below the cap. A frame more than a whole period late starts the schedule again from its end (no
// wait), so a stall is not followed by a burst of frames catching up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // fps 0 or less: no cap.
    explicit FramePacer(int fps);

    // When the frame that has just been drawn should end, given the time now: the caller sleeps until then
    // (a time already past means no sleep). `now` is never later than the answer without a cap.
    Clock::time_point frameEnd(Clock::time_point now);

    int fps() const { return fps_; }

private:
    int fps_;
    Clock::duration period_{};
    Clock::time_point due_{};
    bool started_ = false;
};

} // namespace engine
