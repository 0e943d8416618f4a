/*
 * Points the stderr descriptor at an unlinked temporary file and reads it back as lines. saved_
 * holds the former stderr during the capture and is -1 otherwise, so end() may run twice.
 */
#include "platform/audio/StderrCapture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture() {
    // Text buffered earlier belongs to the old stderr and must leave first.
    std::fflush(stderr);
    char name[] = "/tmp/volantis-stderr-XXXXXX";
    file_ = ::mkstemp(name);
    if (file_ < 0) return;
    ::unlink(name);
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    end();
    if (file_ >= 0) ::close(file_);
}

void StderrCapture::end() {
    if (saved_ < 0) return;
    // Buffered text must reach the file before stderr is switched back.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
}

std::vector<std::string> StderrCapture::lines() {
    end();
    std::vector<std::string> out;
    if (file_ < 0) return out;
    ::lseek(file_, 0, SEEK_SET);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(file_, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Empty lines are dropped: "a\n\nb" gives "a" and "b", the last needing no newline.
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace engine
