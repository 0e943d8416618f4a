/*
 * Serves small HTTP requests from one thread with non-blocking sockets and poll(). run() waits for
 * events, lets readFrom() collect a request until its blank line, passes the path to the handler,
 * and has writeTo() send what answer() built. A connection moves one way, from reading to writing
 * to done, and run() closes it at the end of the round. bind() must succeed before run(); stop()
 * ends the loop through a pipe that is polled beside the sockets.
 */
#include "platform/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <vector>

namespace engine {

using Clock = std::chrono::steady_clock;

struct LocalHttpServer::Connection {
    int fd = -1;
    Clock::time_point deadline;     // the whole request by then, the answer sent by then
    Clock::time_point lastActivity; // the last byte read or written
    std::string in;
    std::string out;
    std::size_t sent = 0;
    bool writing = false;
    bool done = false; // to be closed
};

// A linked list keeps the addresses of its elements when others are added or erased, so run() can
// hold pointers to connections during a round.
struct LocalHttpServer::Connections {
    std::list<Connection> list; // oldest first
};

namespace {

bool nonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

const char* reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return status < 400 ? "OK" : "Error";
    }
}

// Changes ASCII letters alone, whatever the locale, so header names can be compared without regard
// to case.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

} // namespace

LocalHttpServer::LocalHttpServer(Handler handler, HttpServerLimits limits)
    : handler_(std::move(handler)), limits_(limits), connections_(new Connections) {
    // Both ends are non-blocking: run() empties the pipe by reading until a read fails, and stop()
    // must not hang on a full pipe.
    if (::pipe(wake_) == 0) {
        nonBlocking(wake_[0]);
        nonBlocking(wake_[1]);
    }
}

// run() must have returned before this, since it uses the descriptors and the list freed here.
LocalHttpServer::~LocalHttpServer() {
    for (Connection& c : connections_->list) ::close(c.fd);
    delete connections_;
    if (listener_ >= 0) ::close(listener_);
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

int LocalHttpServer::bind(const std::string& host, int port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return -1;
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t len = sizeof addr;
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 128) != 0 ||
        !nonBlocking(listener_) || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listener_);
        // Back to -1, so that run() returns at once and the destructor does not close the
        // descriptor again.
        listener_ = -1;
        return -1;
    }
    return ntohs(addr.sin_port);
}

// A full pipe makes the write fail, which does no harm because a wake-up is then already waiting.
// A byte written before run() starts stays in the pipe and ends it in its first round.
void LocalHttpServer::stop() {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(wake_[1], &byte, 1);
}

void LocalHttpServer::acceptAll() {
    auto& list = connections_->list;
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return; // none waiting (or out of descriptors: the oldest are dropped as time runs out)
        if (static_cast<int>(list.size()) >= limits_.maxConnections) {
            // Room for the newcomer: the connection idle longest among those still sending their request.
            auto idlest = list.end();
            for (auto it = list.begin(); it != list.end(); ++it)
                if (!it->writing && (idlest == list.end() || it->lastActivity < idlest->lastActivity)) idlest = it;
            // With all connections busy sending, the one opened first has to go.
            if (idlest == list.end()) idlest = list.begin();
            ::close(idlest->fd);
            list.erase(idlest);
        }
        Connection c;
        c.fd = fd;
        c.lastActivity = Clock::now();
        // Reading does not move this deadline, so a client sending one byte at a time is still
        // dropped when requestTime is over.
        c.deadline = c.lastActivity + limits_.requestTime;
        list.push_back(std::move(c));
    }
}

// Switches the connection from reading to writing and gives it a fresh requestTime for sending.
// For HEAD the body is left out, but Content-Length still states its size.
void LocalHttpServer::answer(Connection& c, const HttpAnswer& a, bool headOnly) {
    c.out = "HTTP/1.1 " + std::to_string(a.status) + " " + reasonOf(a.status) +
            "\r\nContent-Type: " + a.contentType + "\r\nContent-Length: " + std::to_string(a.body.size()) +
            (a.anyOrigin ? "\r\nAccess-Control-Allow-Origin: *" : "") + "\r\nConnection: close\r\n\r\n";
    if (!headOnly) c.out += a.body;
    c.in.clear();
    c.writing = true;
    c.deadline = Clock::now() + limits_.requestTime;
}

// Reads until the socket has no more for now, the peer closes, or an answer is ready. A partial
// request stays in c.in for the next call.
void LocalHttpServer::readFrom(Connection& c) {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n == 0) {
            c.done = true;
            return;
        }
        if (n < 0) {
            // Nothing to read yet, or an interrupted call, is no failure: poll() reports the
            // socket again.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.done = true;
            return;
        }
        c.lastActivity = Clock::now();
        c.in.append(buf, static_cast<std::size_t>(n));
        const std::size_t end = c.in.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (c.in.size() > limits_.maxRequestBytes) answer(c, {431, "text/plain", "request too large\n"});
            if (c.writing) return;
            continue;
        }
        // The blank line may come in the same read that passes the limit: with 8192 allowed, 8000
        // bytes held and 4096 more read, an end at 9000 is refused here.
        if (end > limits_.maxRequestBytes) {
            answer(c, {431, "text/plain", "request too large\n"});
            return;
        }
        // "GET /path HTTP/1.1", then headers; only whether a body follows matters here.
        const std::string head = c.in.substr(0, end + 2);
        // head keeps the line break before the blank line, so this search cannot fail and the last
        // header also ends in "\r\n", as the content-length test below needs.
        const std::size_t lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        // For "GET /time?x=1 HTTP/1.1" the spaces are at 3 and 13, so the path is the 9 characters
        // from 4. A line with one space has sp1 equal to sp2 and is refused.
        const std::size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
        if (sp1 == std::string::npos || sp2 == sp1 || line.compare(sp2 + 1, 5, "HTTP/") != 0) {
            answer(c, {400, "text/plain", "bad request\n"});
            return;
        }
        const std::string method = line.substr(0, sp1), path = line.substr(sp1 + 1, sp2 - sp1 - 1);
        const std::string headers = lower(head.substr(lineEnd + 2));
        const bool body = headers.find("transfer-encoding:") != std::string::npos ||
                          (headers.find("content-length:") != std::string::npos &&
                           headers.find("content-length: 0\r\n") == std::string::npos &&
                           headers.find("content-length:0\r\n") == std::string::npos);
        // Tested before the method, so a POST with a body gets 413 and one without gets 405.
        if (body) {
            answer(c, {413, "text/plain", "this server takes no request body\n"});
        } else if (method != "GET" && method != "HEAD") {
            answer(c, {405, "text/plain", "only GET\n"});
        } else {
            HttpAnswer a;
            try {
                // Runs on the serving thread: while the handler works, no other connection moves.
                a = handler_(path);
            } catch (const std::exception&) {
                a = {503, "text/plain", "cannot answer now\n"};
            }
            answer(c, a, method == "HEAD");
        }
        return;
    }
}

void LocalHttpServer::writeTo(Connection& c) {
    while (c.sent < c.out.size()) {
        // May take just part of the data; c.sent remembers how far it got. Without MSG_NOSIGNAL, a
        // peer that has closed could end the process with SIGPIPE.
        const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.done = true;
            return;
        }
        c.sent += static_cast<std::size_t>(n);
        c.lastActivity = Clock::now();
    }
    ::shutdown(c.fd, SHUT_WR);
    c.done = true;
}

void LocalHttpServer::run() {
    if (listener_ < 0) return;
    auto& list = connections_->list;
    std::vector<pollfd> fds;
    std::vector<Connection*> polled;
    for (;;) {
        fds.clear();
        polled.clear();
        // Slot 0 is the pipe and slot 1 the listener, so polled[i] belongs to fds[i + 2]; keep the
        // two lists in step.
        fds.push_back({wake_[0], POLLIN, 0});
        fds.push_back({listener_, POLLIN, 0});
        const auto now = Clock::now();
        auto wait = limits_.requestTime;
        for (Connection& c : list) {
            fds.push_back({c.fd, static_cast<short>(c.writing ? POLLOUT : POLLIN), 0});
            polled.push_back(&c);
            // The cast drops fractions, so 1.7 ms left becomes 1 and then 2. Without the added
            // millisecond poll() could wake just before the deadline and spin.
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now) +
                                      std::chrono::milliseconds(1));
        }
        // A deadline already past must give 0, because poll() takes a negative timeout as forever.
        const int timeout = static_cast<int>(std::max<long long>(0, wait.count()));
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
        if (fds[0].revents & POLLIN) {
            // Emptied so that a later run() does not stop at once. Open connections stay in the
            // list.
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
            return;
        }
        for (std::size_t i = 0; i < polled.size(); ++i) {
            Connection& c = *polled[i];
            const short ev = fds[i + 2].revents;
            if (ev & (POLLERR | POLLNVAL)) c.done = true;
            if (!c.done && !c.writing && (ev & (POLLIN | POLLHUP))) readFrom(c);
            if (!c.done && c.writing && (ev & POLLOUT)) writeTo(c);
            if (!c.done && c.writing && c.sent == 0) writeTo(c); // an answer just made: try at once
        }
        const auto later = Clock::now();
        for (auto it = list.begin(); it != list.end();) {
            // Closing waits until here because the loop above still uses pointers into the list.
            if (it->done || later >= it->deadline) {
                ::close(it->fd);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        // New connections last, so a flood of them is weighed against those already open.
        if (fds[1].revents & POLLIN) acceptAll();
        // Atomic, as connections() may be called from another thread; it is brought up to date
        // once a round.
        open_ = static_cast<int>(list.size());
    }
}

} // namespace engine
