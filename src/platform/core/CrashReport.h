#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The crash report: when the program dies of a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an
// uncaught exception, a short text file crash-<local time>.txt is written into the folder given to install():
// the version, the command line, what killed it, a backtrace with function names and source lines (read from
// the program's own debug information through elfutils' libdw), and the last lines of the log. One line on
// stderr names the file; then the program dies of the same signal, so its exit status stays a crash.
//
// The report is written from the signal handler, on a stack of its own (a stack overflow still gets one),
// line by line as it goes: a second fault while symbolising leaves the lines written so far.
class CrashReport {
public:
    static void install(const std::filesystem::path& folder, std::string version, std::string commandLine);

    // The newest report in `folder` that no start has mentioned yet, now marked as mentioned (in the file
    // "crash-mentioned" there); empty when there is none.
    static std::filesystem::path takeUnmentioned(const std::filesystem::path& folder);

    // Writes a report now, for `reason`; returns its path (empty when it could not be written).
    static std::filesystem::path write(std::string_view reason);
};

} // namespace engine
