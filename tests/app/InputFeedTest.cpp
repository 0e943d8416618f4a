/*
 * Writes small replay files, or a folder in place of one, and checks whether InputFeed accepts
 * them and what its error says.
 */
#include "app/InputFeed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct ReplayCase {
    const char* name;
    std::string bytes; // written to the replay file; empty: the path is a folder
    bool loads;
    const char* fragment; // of the error
};

TEST(InputFeedReplay, FilesThatAreNotReplaysAreRefusedAndAByteOrderMarkIsSkipped) {
    const fs::path dir = fs::temp_directory_path() / ("volantis-replay-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: \xBF directly before the 1 would be read as one longer escape.
    const ReplayCase cases[] = {
        {"plain replay", "1 key down Space\n3 key up Space\n", true, ""},
        {"replay saved with a byte-order mark",
         "\xEF\xBB\xBF"
         "1 key down Space\n3 key up Space\n",
         true, ""},
        {"a folder", "", false, "is a directory, not a replay file"},
        {"a byte-order mark before a bad line",
         "\xEF\xBB\xBF"
         "soon key down Space\n",
         false, ":1:"},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "replay";
        // All cases share one path, which is a folder in one case and a file in the others, so the
        // previous one has to go first.
        fs::remove_all(file);
        if (c.bytes.empty())
            fs::create_directory(file);
        else
            std::ofstream(file, std::ios::binary) << c.bytes;
        app::InputFeed feed(VOLANTIS_SOURCE_DATA_DIR);
        std::string error;
        EXPECT_EQ(feed.loadReplay(file, error), c.loads) << error;
        if (c.loads) continue;
        EXPECT_THAT(error, HasSubstr(file.string()));
        EXPECT_THAT(error, HasSubstr(c.fragment));
        // The bad line comes right after the mark, so an error quoting the raw line would contain
        // it.
        EXPECT_EQ(error.find("\xEF\xBB\xBF"), std::string::npos) << "no invisible character is named";
    }
    fs::remove_all(dir);
}

} // namespace
