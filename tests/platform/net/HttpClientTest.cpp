/*
 * Checks the HTTP clients as a caller uses them: get hands back a request at once, and its result
 * is read after poll has run on the same thread. The curl client talks to an httplib server on a
 * background thread of this process, so its tests need no outside network. Where a curl test needs
 * the outcome, it waits in pollUntilDone, because the moment of arrival is not fixed. The
 * recording and offline clients use no server, and one poll is enough for them.
 */
#include "platform/net/HttpClient.h"
#include "platform/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// A local HTTP server on 127.0.0.1 for the duration of a test.
class LocalServer {
public:
    // Binds before the thread starts, so port_ is set by the time url() is called. The wait at the
    // end makes sure the destructor's stop meets a server that is already running.
    LocalServer() {
        server_.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("2020-03-01T12:00:00+00:00", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 0.2 and 0.3 second timeouts used against this page, so those
            // requests run out of time before the answer exists.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // The system picks a free port, so test runs side by side do not compete for a fixed one.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LocalServer() {
        // The order matters: listen_after_bind returns once the server is stopped, so joining
        // first would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Polls as a game frame would until the request is done (or a generous limit passes).
void pollUntilDone(engine::HttpClient& client, const engine::HttpRequest& request) {
    // At most 1000 rounds of 10 ms, about 10 seconds, which is above the longest timeout used here
    // (5 seconds). Giving up is silent, so callers check isDone themselves.
    for (int i = 0; i < 1000 && !request.isDone(); ++i) {
        client.poll();
        if (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A port nothing listens on: bound, then closed again.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to choose; getsockname below reads the choice back into addr.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST(CurlHttpClient, AnswersArriveOnlyThroughPoll) {
    LocalServer server;
    engine::CurlHttpClient client;
    auto request = client.get(server.url("/time"), 5.0f);
    // Plenty of time for a local answer, so the check below shows a finished answer being held
    // back, not one still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(request->isDone()) << "the answer waits for the main thread's poll";
    pollUntilDone(client, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->result().ok);
    EXPECT_EQ(request->result().status, 200);
    EXPECT_EQ(request->result().body, "2020-03-01T12:00:00+00:00");
}

TEST(CurlHttpClient, FailuresSayWhatWentWrong) {
    LocalServer server;
    engine::CurlHttpClient client;
    // The fragments drop their first letter so that either capitalisation matches: "onnect" is
    // found in both "Connect" and "connect". A status of 0 means that no HTTP response came.
    struct Case {
        std::string url;
        float timeout;
        const char* fragment;
        long status;
    };
    const Case cases[] = {
        {server.url("/missing"), 5.0f, "HTTP 404 Not Found from", 404},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", 5.0f, "onnect", 0},
        // https is a known scheme: the failure is the closed port, not an unsupported protocol.
        {"https://127.0.0.1:" + std::to_string(closedPort()) + "/", 5.0f, "onnect", 0},
        {server.url("/slow"), 0.3f, "imeout", 0},
        {"ftp://127.0.0.1/file", 5.0f, "rotocol", 0},
        {"not a url at all", 5.0f, "", 0},
    };
    for (const Case& c : cases) {
        auto request = client.get(c.url, c.timeout);
        pollUntilDone(client, *request);
        ASSERT_TRUE(request->isDone()) << c.url;
        const engine::HttpResult& r = request->result();
        EXPECT_FALSE(r.ok) << c.url;
        EXPECT_EQ(r.status, c.status) << c.url;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.url << ": " << r.error;
        EXPECT_FALSE(r.error.empty()) << c.url;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

TEST(CurlHttpClient, ATimedOutRequestDoesNotHoldTheGame) {
    LocalServer server;
    engine::CurlHttpClient client;
    const auto started = std::chrono::steady_clock::now();
    auto request = client.get(server.url("/slow"), 0.2f);
    pollUntilDone(client, *request);
    ASSERT_TRUE(request->isDone());
    // 1400 ms is less than the page's 1500 ms delay, so passing means the timeout ended the wait.
    // The time is taken before the server's destructor runs, which may itself wait for the slow
    // handler.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
}

TEST(CurlHttpClient, DestroyingTheClientAbandonsRequestsInFlight) {
    LocalServer server;
    auto client = std::make_unique<engine::CurlHttpClient>();
    auto request = client->get(server.url("/slow"), 5.0f);
    client.reset();
    // The request can still be read after its client is gone, and it stays unfinished instead of
    // turning into a failure.
    EXPECT_FALSE(request->isDone());
}

TEST(RecordingHttpClient, AnswersAndFailuresComeAtTheNextPoll) {
    engine::RecordingHttpClient client;
    client.answer("http://a/", 200, "body");
    client.answer("http://b/", 404, "gone");
    client.fail("http://c/", "Timeout was reached");
    auto a = client.get("http://a/");
    auto b = client.get("http://b/");
    auto c = client.get("http://c/");
    // No answer was set up for this address: it fails at the poll like the others and still counts
    // among the four requested.
    auto d = client.get("http://d/");
    EXPECT_FALSE(a->isDone());
    client.poll();
    EXPECT_TRUE(a->result().ok);
    EXPECT_EQ(a->result().body, "body");
    EXPECT_FALSE(b->result().ok);
    EXPECT_EQ(b->result().error, "HTTP 404 Not Found from http://b/");
    EXPECT_EQ(c->result().error, "Timeout was reached");
    EXPECT_FALSE(d->result().ok);
    EXPECT_EQ(client.requested().size(), 4u);
}

TEST(OfflineHttpClient, EveryRequestFails) {
    engine::OfflineHttpClient client;
    auto r = client.get("https://example.org/");
    client.poll();
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->result().ok);
    EXPECT_NE(r->result().error.find("network access is off"), std::string::npos);
}

} // namespace
