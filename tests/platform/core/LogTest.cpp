#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST(EngineLogTest, FileGetsFlattenedLinesAppended) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("volantis-log-test-" + std::to_string(::getpid()));
    const auto path = dir / "sub" / "engine.log";
    std::filesystem::remove_all(dir);
    {
        LogCapture quiet; // keeps stderr clean
        Log::setFile(path);
        Log::line("one\ntwo");
        Log::setFile({});
        Log::line("not in the file");
        Log::setFile(path);
        Log::line("three");
        Log::setFile({});
    }
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "one two\nthree\n");
    std::filesystem::remove_all(dir);
}

} // namespace
