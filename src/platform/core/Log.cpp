#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    bool toStderr = true;
    std::ofstream file;
    std::vector<std::vector<std::string>*> captures;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::line(std::string_view text) {
    LogState& s = state();
    // A line is one line: embedded newlines would break tools that read the log line by line.
    std::string flat(text);
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    if (s.toStderr) {
        std::fwrite(flat.data(), 1, flat.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << flat << '\n';
        s.file.flush();
    }
    for (auto* sink : s.captures) sink->push_back(flat);
}

void Log::setFile(const std::filesystem::path& path) {
    LogState& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void Log::setStderr(bool enabled) { state().toStderr = enabled; }

void Log::pushCapture(std::vector<std::string>* sink) { state().captures.push_back(sink); }

void Log::popCapture(std::vector<std::string>* sink) {
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), sink), c.end());
}

LogCapture::LogCapture(bool silenceStderr) {
    Log::pushCapture(&lines_);
    if (silenceStderr && state().toStderr) {
        state().toStderr = false;
        restoreStderr_ = true;
    }
}

LogCapture::~LogCapture() {
    Log::popCapture(&lines_);
    if (restoreStderr_) state().toStderr = true;
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

} // namespace engine
