// The local HTTP server answers a normal client while others hold connections open, send slowly or send too
// much.
#include "platform/net/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A socket connected to 127.0.0.1:port, or -1.
int connectTo(int port) {
    // Close-on-exec keeps the descriptor from leaking into a program started by this process.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Everything the server sends until it closes (or `wait` passes).
std::string readAll(int fd, std::chrono::milliseconds wait) {
    // Splits milliseconds into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. The
    // timeout applies to each recv call separately.
    timeval tv{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string out;
    char buf[4096];
    // The loop ends on 0, when the peer has closed, and on -1, for a timeout or an error. The
    // caller gets whatever arrived until then.
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    return out;
}

// send may take only part of the data, so the loop goes on from where it stopped. It gives up
// quietly on an error, because the server may close in the middle of an oversized request, and
// MSG_NOSIGNAL keeps that from raising SIGPIPE.
void sendAll(int fd, const std::string& s) {
    for (std::size_t at = 0; at < s.size();) {
        const ssize_t n = ::send(fd, s.data() + at, s.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

// As many descriptors as the system lets this process have, for the crowd of idle clients.
int raiseDescriptorLimit() {
    rlimit r{};
    ::getrlimit(RLIMIT_NOFILE, &r);
    // The soft limit may be raised up to the hard limit without privileges. The limit is read back
    // afterwards, so the result is right even if the raise was refused, and the cap of 1048576
    // keeps an unlimited value within int.
    r.rlim_cur = r.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &r);
    ::getrlimit(RLIMIT_NOFILE, &r);
    return static_cast<int>(std::min<rlim_t>(r.rlim_cur, 1 << 20));
}

class LocalHttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system choose a free port. Binding happens before the thread starts, so
        // port_ is known before a client connects.
        port_ = server_.bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        serving_ = std::thread([this] { server_.run(); });
    }
    void TearDown() override {
        // run() occupies the serving thread until stop(), so joining first would wait forever.
        server_.stop();
        serving_.join();
    }

    // One GET by an ordinary client, which gives up after a few seconds.
    httplib::Result get(const std::string& path) {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(5s);
        client.set_read_timeout(5s);
        return client.Get(path);
    }

    // Must be declared before server_: members are initialised in declaration order, and server_
    // reads limits_ in its initialiser.
    engine::HttpServerLimits limits_{8 * 1024, std::chrono::milliseconds(1500), 32};
    engine::LocalHttpServer server_{[](const std::string& path) {
                                        return engine::HttpAnswer{200, "text/plain", "answer for " + path};
                                    },
                                    limits_};
    int port_ = 0;
    std::thread serving_;
};

TEST_F(LocalHttpServerTest, SlowAndIdleClientsStarveNoOther) {
    // Client and server ends both use descriptors of this process, and 200 are left for other
    // uses. A limit of 1024 gives 824 idle clients; 4096 gives the full 1000.
    const int idleCount = std::min(1000, raiseDescriptorLimit() - 200);
    ASSERT_GT(idleCount, 100);
    std::vector<int> idle;
    for (int i = 0; i < idleCount; ++i)
        if (const int fd = connectTo(port_); fd >= 0) idle.push_back(fd);
    // Fourteen clients sending their request a byte at a time, slower than any timeout allows in total.
    std::atomic<bool> stop{false};
    // The request is 31 bytes long and one byte goes out about every half second, so sending it
    // whole would take some 15 s against a request time of 1.5 s.
    std::thread drip([&] {
        std::vector<int> slow;
        for (int i = 0; i < 14; ++i) slow.push_back(connectTo(port_));
        const std::string request = "GET /slow HTTP/1.1\r\nHost: x\r\n\r\n";
        for (std::size_t at = 0; !stop && at < request.size(); ++at) {
            for (int fd : slow) ::send(fd, &request[at], 1, MSG_NOSIGNAL);
            // The half second is slept in slices of 100 ms, so the thread notices stop soon and
            // the join below is short.
            for (int i = 0; i < 5 && !stop; ++i) std::this_thread::sleep_for(100ms);
        }
        for (int fd : slow) ::close(fd);
    });
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const auto r = get("/now");
        ASSERT_TRUE(r) << "no answer: " << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, "answer for /now");
        // More idle clients come while the others wait.
        for (int i = 0; i < 50; ++i)
            if (const int fd = connectTo(port_); fd >= 0) idle.push_back(fd);
        std::this_thread::sleep_for(400ms);
    }
    // Far more clients than this have connected by now, yet the server holds no more than its
    // limit of 32.
    EXPECT_LE(server_.connections(), limits_.maxConnections);
    stop = true;
    drip.join();
    for (int fd : idle) ::close(fd);
}

TEST_F(LocalHttpServerTest, OversizedRequestsAreRefusedUnreadAndTheServerAnswersOn) {
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    // The first row declares 600 MB but sends only 1 MiB, so a refusal has to come from the
    // declared length and not from counting the bytes.
    const Case cases[] = {
        {"a body of 600 MB", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 600000000\r\n\r\n" +
                                 std::string(1 << 20, 'x'),
         "HTTP/1.1 413 "},
        {"a chunked body", "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", "HTTP/1.1 413 "},
        {"headers without end", "GET / HTTP/1.1\r\nX-Long: " + std::string(64 * 1024, 'a'), "HTTP/1.1 431 "},
        {"no request line", "hello\r\n\r\n", "HTTP/1.1 400 "},
        {"another method", "DELETE / HTTP/1.1\r\n\r\n", "HTTP/1.1 405 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = connectTo(port_);
        ASSERT_GE(fd, 0);
        // Sending needs its own thread: once the server stops reading, the socket buffers fill and
        // send blocks, and the answer would never be read.
        std::thread writer([&] { sendAll(fd, c.request); });
        const std::string answer = readAll(fd, 3000ms);
        ::shutdown(fd, SHUT_RDWR);
        // The shutdown above wakes a send that is still blocked. The descriptor is closed only
        // after the join, so its number cannot be reused while the writer still holds it.
        writer.join();
        ::close(fd);
        // rfind from position 0 is a prefix test: only the status line's start is compared.
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer.substr(0, 80);
        const auto r = get("/after");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body, "answer for /after");
    }
}

TEST_F(LocalHttpServerTest, AClientThatSendsNothingIsDroppedAfterTheRequestTime) {
    const int fd = connectTo(port_);
    ASSERT_GE(fd, 0);
    // The server closes it: the read ends with nothing, well before this test's own limit.
    EXPECT_EQ(readAll(fd, 10000ms), "");
    ::close(fd);
    // A new client is answered after the silent one is gone.
    EXPECT_EQ(get("/")->status, 200);
}

} // namespace
