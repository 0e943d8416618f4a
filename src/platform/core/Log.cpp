/*
 * Sends each log line, flattened once, to stderr, the recent queue, the open file and the
 * registered captures, all held in one function-local static LogState. fileLine takes the shorter
 * way through toFile, past stderr and the captures. LogCapture registers its own vector for its
 * lifetime and may switch stderr off meanwhile.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    bool toStderr = true;
    std::ofstream file;
    // Not owned: each sink must stay alive until popCapture removes it.
    std::vector<std::vector<std::string>*> captures;
    std::deque<std::string> recent;
};

LogState& state() {
    static LogState s;
    return s;
}

// A line is one line: embedded newlines would break tools that read the log line by line.
std::string flatten(std::string_view text) {
    std::string flat(text);
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return flat;
}

// The wall clock only labels the lines; nothing in the game reads it.
std::string stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[40];
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // strftime's count is where the milliseconds go: the date and time fill 19 characters, so
    // ".007 " starts at buf[19].
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(buf + n, sizeof buf - n, ".%03d ", static_cast<int>(ms));
    return buf;
}

void toFile(LogState& s, const std::string& flat) {
    // Queued before the file check, so recent() has lines even when no file is open. The 31st line
    // pushes out the first.
    s.recent.push_back(flat);
    if (s.recent.size() > Log::RecentLines) s.recent.pop_front();
    if (!s.file.is_open()) return;
    s.file << stamp() << flat << '\n';
    // Flushed line by line so that a crash leaves nothing in the stream's buffer.
    s.file.flush();
}

} // namespace

void Log::line(std::string_view text) {
    LogState& s = state();
    const std::string flat = flatten(text);
    if (s.toStderr) {
        std::fwrite(flat.data(), 1, flat.size(), stderr);
        std::fputc('\n', stderr);
    }
    toFile(s, flat);
    for (auto* sink : s.captures) sink->push_back(flat);
}

void Log::fileLine(std::string_view text) { toFile(state(), flatten(text)); }

void Log::setFile(const std::filesystem::path& path) {
    LogState& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    // Errors are not reported: if the file cannot be opened, is_open() stays false and toFile
    // skips it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

std::vector<std::string> Log::recent() {
    const auto& r = state().recent;
    return {r.begin(), r.end()};
}

void Log::setStderr(bool enabled) { state().toStderr = enabled; }

void Log::pushCapture(std::vector<std::string>* sink) { state().captures.push_back(sink); }

void Log::popCapture(std::vector<std::string>* sink) {
    auto& c = state().captures;
    // Removed by pointer, not from the top, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), sink), c.end());
}

LogCapture::LogCapture(bool silenceStderr) {
    Log::pushCapture(&lines_);
    // Only the capture that switched stderr off restores it: a nested one finds it off already,
    // leaves restoreStderr_ false, and its end keeps the outer one silent.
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
    // Each line is searched on its own, so a fragment spanning two lines, or holding a newline, is
    // not found.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

} // namespace engine
