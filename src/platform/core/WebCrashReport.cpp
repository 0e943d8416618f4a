#include "platform/core/CrashReport.h"

#include "platform/core/Log.h"

#include <exception>
#include <string>

// In the browser a crash stops the page's program with the reason on the browser's console; there is no
// folder to keep a report in, so an uncaught exception is logged (the console shows the log) and nothing is
// written.

namespace engine {

namespace {
std::string& commandLine() {
    static std::string line;
    return line;
}
} // namespace

void CrashReport::install(const std::filesystem::path&, std::string version, std::string line) {
    commandLine() = "Volantis " + version + ": " + line;
    std::set_terminate([] {
        std::string what = "terminate called";
        if (const auto e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                what = std::string("uncaught exception: ") + x.what();
            } catch (...) {
                what = "uncaught exception";
            }
        }
        Log::line("Crash of " + commandLine() + ": " + what);
        std::abort();
    });
}

std::filesystem::path CrashReport::takeUnmentioned(const std::filesystem::path&) { return {}; }

std::filesystem::path CrashReport::write(std::string_view reason) {
    Log::line("Crash of " + commandLine() + ": " + std::string(reason));
    return {};
}

} // namespace engine
