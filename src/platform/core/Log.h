#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: single plain-text lines, no levels. Lines go to stderr and, once a file is set, to that
// file as well, where each starts with its local time ("2026-12-24 15:40:01.250 "). Tests capture lines
// with LogCapture.
class Log {
public:
    static void line(std::string_view text);
    // To the file only: what already went to stderr another way (error messages), or noise kept off it.
    static void fileLine(std::string_view text);

    // Appends every later line to this file (created if missing). An empty path closes the file.
    static void setFile(const std::filesystem::path& path);
    static void setStderr(bool enabled);

    // The last lines logged (at most RecentLines), oldest first: the crash report ends with them.
    static constexpr std::size_t RecentLines = 30;
    static std::vector<std::string> recent();

private:
    friend class LogCapture;
    static void pushCapture(std::vector<std::string>* sink);
    static void popCapture(std::vector<std::string>* sink);
};

// Records every line logged while it lives (nested captures all see the lines).
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    bool restoreStderr_ = false;
};

} // namespace engine
