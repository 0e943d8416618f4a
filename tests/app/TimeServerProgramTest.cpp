// The time server command and a menu run against it, as a player trying the calendar offline would.
#include "ProgramTestSupport.h"
#include "app/CommandLine.h"
#include "app/TimeServerCommand.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX has the program declare this variable itself. It is passed to posix_spawn so that the
// server inherits the test's environment.
extern char** environ;

namespace {

using programtest::Result;
using testfiles::readFile;

// Owns at most one server process through server_. panelShown runs the game as a separate,
// finished process, so the two meet only over the local port.
class TimeServerProgram : public programtest::ProgramTest {
protected:
    void TearDown() override {
        // The test for a positive pid matters: kill with pid 0 would signal the test's whole
        // process group. Waiting after the signal reaps the child, so it has stopped writing into
        // dir_ before the base class tears down.
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
        ProgramTest::TearDown();
    }

    // Starts `volantis timeserver --port 0 ARGS` and returns the port it took (0 when it did not start).
    int startTimeServer(const std::string& extra = "") {
        const auto outFile = dir_ / "timeserver.txt";
        // With exec the shell is replaced by the program, so server_ is the pid of the server
        // itself. Signals then reach it directly and waitpid gives its own exit status.
        const std::string cmd = std::string("exec '") + VOLANTIS_CLI_PATH + "' timeserver --port 0 " + extra +
                                " >'" + outFile.string() + "' 2>&1";
        const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
        if (posix_spawn(&server_, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
            return 0;
        // Polls the output file up to 500 times, 10 ms apart, so a server that prints no address
        // is given up after about five seconds.
        for (int i = 0; i < 500; ++i) {
            const std::string out = readFile(outFile);
            const auto at = out.find("127.0.0.1:");
            if (at != std::string::npos && out.find('/', at) != std::string::npos)
                return std::stoi(out.substr(at + 10));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // After a timeout server_ stays set, so TearDown still stops the child.
        return 0;
    }

    // A menu run with the rewards panels against `address`: is the daily panel shown at the end?
    bool panelShown(const std::string& address, Result& r) {
        // The address reaches the game through the profile: this run stores it and the next one
        // opens the same profile. A later call replaces it.
        EXPECT_EQ(run("--profile '" + profile() + "' prefs set TimeServer string '" + address + "'").status,
                  0);
        // Enough frames for a local answer even on a slow, sanitised build; the game never waits for it.
        r = run("--headless --scene RewardsTest --frames 10000 --profile '" + profile() +
                "' --dump /UI/RewardPanels/DailyRewards/DailyRewardsPanel");
        EXPECT_EQ(r.status, 0) << r.err;
        // With exceptions off, output that is not JSON gives a discarded value, which is no object
        // and so counts as no panel.
        const auto doc = nlohmann::json::parse(r.out, nullptr, false);
        return doc.is_object() && doc["/UI/RewardPanels/DailyRewards/DailyRewardsPanel"]["active"] == true;
    }

    // Counts occurrences of the message in one run's stderr. Each run writes that file afresh, so
    // counts do not add up over runs.
    static int networkLines(const std::string& err) {
        int n = 0;
        for (std::size_t at = err.find("Network time: "); at != std::string::npos;
             at = err.find("Network time: ", at + 1))
            ++n;
        return n;
    }

    // The running server's pid, or 0 when there is none to stop. Code that reaps the server itself
    // must set it back to 0.
    pid_t server_ = 0;
};

TEST_F(TimeServerProgram, AMenuRunAgainstTheTimeServerShowsTheDailyRewards) {
    const int port = startTimeServer("--offset +02:00");
    ASSERT_GT(port, 0);
    Result r;
    EXPECT_TRUE(panelShown("http://127.0.0.1:" + std::to_string(port) + "/", r)) << r.err;
    // Matched letter for letter, spelling included, so the program's message and this text must
    // change together.
    EXPECT_NE(r.err.find("connection Successfull"), std::string::npos);
    EXPECT_NE(r.err.find("+02:00"), std::string::npos) << "the answer carries the server's offset";
    EXPECT_EQ(networkLines(r.err), 0);
    // A browser page of any origin may read the answers (the browser build asks with fetch).
    httplib::Client client("127.0.0.1", port);
    for (const char* path : {"/", "/raw"}) {
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*") << path;
    }
    // The server stops cleanly on an interrupt.
    ::kill(server_, SIGTERM);
    int status = -1;
    ::waitpid(server_, &status, 0);
    // The child is already reaped, and its pid may be reused by the system. Without this TearDown
    // would signal whatever process holds it.
    server_ = 0;
    // A process ended by the signal itself fails WIFEXITED, so this passes only when the server
    // handles SIGTERM and exits with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(TimeServerProgram, NoAnswerNoPanelOneLineAndTheGameRunsOn) {
    // A port that answered once and is closed now.
    httplib::Server bad;
    // Binding before the thread starts gives the port number at once. The wait for is_running
    // comes before stop(), which acts on a running server; otherwise join() could block.
    const int port = bad.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { bad.listen_after_bind(); });
    while (!bad.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    bad.stop();
    serving.join();
    // Closed port first (the server above is gone), then a live one answering 404 and garbage.
    Result r;
    EXPECT_FALSE(panelShown(base + "/", r));
    EXPECT_EQ(networkLines(r.err), 1) << r.err;

    httplib::Server live;
    live.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The handler sets no status, so this answer arrives as a success labelled JSON and fails only
    // when its body is parsed. The handler above fails by status instead.
    live.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("\x01\x02 garbage {{{", "application/json");
    });
    const int livePort = live.bind_to_any_port("127.0.0.1");
    std::thread liveThread([&] { live.listen_after_bind(); });
    while (!live.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string liveBase = "http://127.0.0.1:" + std::to_string(livePort);
    for (const char* path : {"/missing", "/garbage"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(panelShown(liveBase + path, r));
        EXPECT_EQ(networkLines(r.err), 1) << r.err;
    }
    // The thread uses live by reference, so it must be stopped and joined before either goes out
    // of scope.
    live.stop();
    liveThread.join();
}

// Calls the parsers and the answer builder directly, with no child process or socket.
TEST(TimeServerCommand, ArgumentsAndAnswer) {
    const app::ParseResult parsed =
        app::parseCommandLine({"timeserver", "--port", "9000", "--offset", "-05:30"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.timeServerCommand);
    // The command-line parser hands on the words after the command unread. parseTimeServerArgs
    // gives them their meaning, as tested next.
    EXPECT_EQ(parsed.options.timeServerArgs,
              (std::vector<std::string>{"--port", "9000", "--offset", "-05:30"}));
    EXPECT_FALSE(app::parseCommandLine({"--headless", "timeserver"}).error.empty())
        << "a command comes first";

    app::TimeServerOptions o;
    std::string error;
    ASSERT_TRUE(app::parseTimeServerArgs({"--port", "9000", "--offset", "-05:30"}, o, error)) << error;
    EXPECT_EQ(o.port, 9000);
    // The sign covers the minutes as well: -(5 * 60 + 30) = -330, not -300 + 30 = -270.
    EXPECT_EQ(o.offsetMinutes, -330);
    // The far ends of the zones in use, and a quarter-hour one.
    for (const auto& [text, minutes] : std::vector<std::pair<std::string, int>>{
             {"+14:00", 840}, {"-14:00", -840}, {"+05:45", 345}, {"Z", 0}}) {
        // A fresh object for each case, so that no offset is carried over from the one before.
        app::TimeServerOptions edge;
        ASSERT_TRUE(app::parseTimeServerArgs({"--offset", text}, edge, error)) << text << ": " << error;
        EXPECT_EQ(edge.offsetMinutes, minutes) << text;
    }
    // Refused here are a missing value, a port above 65535 or not a number, an offset without sign
    // and minutes, offsets beyond 14:00 either way (+14:59, -14:15), minutes off the quarter hour
    // (+05:10) and an unknown option.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--port"},
                                                                 {"--port", "70000"},
                                                                 {"--port", "x"},
                                                                 {"--offset", "5"},
                                                                 {"--offset", "+25:00"},
                                                                 {"--offset", "+14:59"},
                                                                 {"--offset", "-14:15"},
                                                                 {"--offset", "+05:10"},
                                                                 {"--loud"}}) {
        app::TimeServerOptions ignored;
        EXPECT_FALSE(app::parseTimeServerArgs(bad, ignored, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
    // 2020-03-01T12:00:00.123456Z, given in +01:00.
    const auto doc = nlohmann::json::parse(app::timeAnswerJson(1583064000123456LL, 60));
    // The 60 minutes move the clock from 12:00 to 13:00 and the microseconds are kept.
    EXPECT_EQ(doc["datetime"], "2020-03-01T13:00:00.123456+01:00");
    EXPECT_EQ(doc["utc_offset"], "+01:00");
    // Whole seconds in UTC: 1583064000123456 / 1000000 drops the fraction, and the offset is not
    // added.
    EXPECT_EQ(doc["unixtime"], 1583064000);
}

} // namespace
