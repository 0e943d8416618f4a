/*
 * Sends text through a LoggedStream and checks both ends: the terminal stream gets it unchanged,
 * and the log file gets one entry per line.
 */
#include "app/LoggedStream.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

TEST(LoggedStream, WritesThroughAndCopiesEachLineToTheLogFile) {
    const auto file =
        std::filesystem::temp_directory_path() / ("volantis-logged-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(file);
    std::ostringstream terminal;
    {
        // Captures what the engine log would otherwise print, so that a copy going back to the
        // terminal would show up here.
        engine::LogCapture engineLines;
        engine::Log::setFile(file);
        {
            app::LoggedStream err(terminal);
            err << "volantis: --input run.txt:3: unknown event \"hover\"\n";
            err << "volantis: a line " << 2 << " in parts";
        } // the unfinished line is logged when the stream ends
        // The log file is detached only after the stream has ended; the other way round, the
        // unfinished second line would miss it.
        engine::Log::setFile({});
        EXPECT_TRUE(engineLines.lines().empty()) << "copies go to the file only, not back to stderr";
    }
    EXPECT_EQ(terminal.str(),
              "volantis: --input run.txt:3: unknown event \"hover\"\nvolantis: a line 2 in parts");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Stops the test here if a line is missing, since the checks below index both.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("unknown event \"hover\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("a line 2 in parts"), std::string::npos) << lines[1];
    std::filesystem::remove(file);
}

} // namespace
