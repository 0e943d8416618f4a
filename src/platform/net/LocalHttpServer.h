#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// How much a client may ask of a LocalHttpServer. No client can hold the server from the others: requests
// are read a piece at a time by one thread that never waits on any client, a client that has not sent its
// whole request within `requestTime` is dropped, and once `maxConnections` are open the one idle longest
// makes room for a new one.
struct HttpServerLimits {
    std::size_t maxRequestBytes = 8 * 1024; // request line and headers; a request with a body is refused
    std::chrono::milliseconds requestTime{2000};
    int maxConnections = 64;
};

// The answer to one GET.
struct HttpAnswer {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    // Sent with "Access-Control-Allow-Origin: *": a page of any origin may read the answer in a browser.
    bool anyOrigin = false;
};

// A small HTTP/1.1 server for GETs on a local port: each connection carries one request and its answer
// (the answer closes it). For tools such as the local time server, not for the open internet.
class LocalHttpServer {
public:
    // Called on the serving thread with the request's path (query included).
    using Handler = std::function<HttpAnswer(const std::string& path)>;

    LocalHttpServer(Handler handler, HttpServerLimits limits = {});
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Listens on `host` (an IPv4 address) at `port`, 0 for any free port. The port taken, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); returns at once when not bound.
    void run();
    // From any thread (or a signal-waiting one): run() returns soon after.
    void stop();

    // Connections open now (for tests).
    int connections() const { return open_.load(); }

private:
    struct Connection;
    void acceptAll();
    void readFrom(Connection& c);
    void answer(Connection& c, const HttpAnswer& a, bool headOnly = false);
    void writeTo(Connection& c);

    Handler handler_;
    HttpServerLimits limits_;
    int listener_ = -1;
    int wake_[2] = {-1, -1}; // a pipe: stop() writes, run() wakes
    struct Connections;
    Connections* connections_;
    std::atomic<int> open_{0};
};

} // namespace engine
