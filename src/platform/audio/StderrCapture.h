#pragma once

#include <string>
#include <vector>

namespace engine {

// Holds the process's stderr in a temporary file while it lives, for libraries that print their own noise
// (the sound library's backends report a machine without a sound card in many lines). lines() ends the
// capture and returns what was written.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::vector<std::string> lines();

private:
    void end();
    int saved_ = -1;
    int file_ = -1;
};

} // namespace engine
