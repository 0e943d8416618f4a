/*
 * Checks where log lines go: into each living LogCapture, and into a file once one is set. Lines
 * are flattened before they reach either place, and file lines also get a time stamp. A capture
 * collects from its construction to the end of its scope, so the tests use inner blocks to bound
 * what it sees.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

namespace {

using namespace engine;

TEST(EngineLogTest, CaptureSeesEveryLineWhileItLives) {
    std::vector<std::string> after;
    {
        LogCapture capture;
        Log::line("first");
        Log::line("second");
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "second"}));
        // The search matches part of a line: "cond" is found inside "second".
        EXPECT_TRUE(capture.contains("cond"));
        EXPECT_FALSE(capture.contains("third"));
        capture.clear();
        EXPECT_TRUE(capture.lines().empty());
    }
    LogCapture later;
    Log::line("third");
    EXPECT_EQ(later.lines(), (std::vector<std::string>{"third"}));
}

TEST(EngineLogTest, NewlinesAreFlattenedIntoOneLine) {
    LogCapture capture;
    Log::line("bad value\nin scene\nMenu");
    ASSERT_EQ(capture.lines().size(), 1u);
    // Each newline becomes one space, so text that spans lines still counts as one entry.
    EXPECT_EQ(capture.lines()[0], "bad value in scene Menu");
}

TEST(EngineLogTest, NestedCapturesBothSeeLines) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::line("inside");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    Log::line("outside");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"inside", "outside"}));
}

TEST(EngineLogTest, FileGetsFlattenedTimeStampedLinesAppended) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("volantis-log-test-" + std::to_string(::getpid()));
    // Neither directory exists at this point, so logging to the file has to create them.
    const auto path = dir / "sub" / "engine.log";
    std::filesystem::remove_all(dir);
    {
        LogCapture quiet; // keeps stderr clean
        Log::setFile(path);
        Log::line("one\ntwo");
        Log::fileLine("only here");
        // An empty path stops writing to the file. Setting the same path again must append, or
        // "three" would replace the two earlier lines.
        Log::setFile({});
        Log::line("not in the file");
        Log::setFile(path);
        Log::line("three");
        Log::setFile({});
        EXPECT_EQ(quiet.lines(), (std::vector<std::string>{"one two", "not in the file", "three"}))
            << "a file-only line is not an engine line";
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::vector<std::string> texts{"one two", "only here", "three"};
    ASSERT_EQ(lines.size(), texts.size());
    // Date, time with three digits of milliseconds, a space, then the text as group 1. The whole
    // line has to match, so an extra prefix would fail too.
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*))");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, stamped)) << lines[i];
        EXPECT_EQ(m[1], texts[i]);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
