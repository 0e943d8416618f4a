#include "platform/core/CrashReport.h"
#include "platform/core/Log.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using engine::CrashReport;

void writeFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

class CrashReports : public testfiles::TempDirTest {
protected:
    std::vector<std::filesystem::path> reports() const {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().starts_with("crash-")) found.push_back(e.path());
        return found;
    }
    void prepare() const {
        CrashReport::install(dir_, "9.8.7", "volantis --scene Sandbox");
        engine::Log::setStderr(false);
        engine::Log::line("the last line before the crash");
    }
};

[[gnu::noinline]] void crashInTheMiddleOfAFrame() {
    std::raise(SIGSEGV);
    std::abort();
}

[[gnu::noinline]] void throwFromAFrame() { throw std::runtime_error("the wing fell off"); }

// A child process that dies of SIGSEGV still dies of it, and leaves a report naming the version, the command
// line, the function it died in with its source file, and the log's last lines.
TEST_F(CrashReports, FatalSignalWritesASymbolisedReport) {
    EXPECT_EXIT(
        {
            prepare();
            crashInTheMiddleOfAFrame();
        },
        testing::KilledBySignal(SIGSEGV), "volantis: crashed; the report is .*crash-.*\\.txt");
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    const std::string text = testfiles::readFile(found[0]);
    EXPECT_NE(text.find("Volantis 9.8.7 crashed: SIGSEGV"), std::string::npos) << text;
    EXPECT_NE(text.find("Command line: volantis --scene Sandbox"), std::string::npos) << text;
    EXPECT_NE(text.find("crashInTheMiddleOfAFrame()"), std::string::npos) << text;
    EXPECT_NE(text.find("CrashReportTest.cpp:"), std::string::npos) << text;
    const auto logPart = text.find("Last log lines:");
    ASSERT_NE(logPart, std::string::npos) << text;
    EXPECT_NE(text.find("the last line before the crash", logPart), std::string::npos) << text;
}

// An uncaught exception is reported once, with its type and message, though the abort that follows is a
// fatal signal too.
TEST_F(CrashReports, UncaughtExceptionIsReportedOnce) {
    EXPECT_EXIT(
        {
            prepare();
            // Past the test framework's own catch, as an exception escaping main() would be.
            []() noexcept { throwFromAFrame(); }();
        },
        testing::KilledBySignal(SIGABRT), "crashed; the report is");
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    const std::string text = testfiles::readFile(found[0]);
    EXPECT_NE(text.find("crashed: uncaught exception std::runtime_error: the wing fell off"), std::string::npos)
        << text;
    EXPECT_NE(text.find("throwFromAFrame()"), std::string::npos) << text;
}

// The next start mentions a report once; a later crash is mentioned again.
TEST_F(CrashReports, EachReportIsMentionedOnce) {
    EXPECT_TRUE(CrashReport::takeUnmentioned(dir_).empty());
    writeFile(dir_ / "crash-2027-01-04-101500.txt", "older");
    writeFile(dir_ / "crash-2027-01-04-120000.txt", "newer");
    EXPECT_EQ(CrashReport::takeUnmentioned(dir_), dir_ / "crash-2027-01-04-120000.txt");
    EXPECT_TRUE(CrashReport::takeUnmentioned(dir_).empty());
    writeFile(dir_ / "crash-2027-01-05-080000.txt", "next day");
    EXPECT_EQ(CrashReport::takeUnmentioned(dir_), dir_ / "crash-2027-01-05-080000.txt");
    EXPECT_TRUE(CrashReport::takeUnmentioned(std::filesystem::path(dir_ / "missing")).empty());
}

} // namespace
