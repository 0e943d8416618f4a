#include "app/TimeServerCommand.h"

#include "platform/core/WholeNumber.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/time/Clock.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <ostream>
#include <pthread.h>
#include <thread>
#include <utility>

namespace app {
namespace {

// "+HH:MM" / "-HH:MM" (also "+HHMM" and "Z").
bool readOffset(const std::string& s, int& minutes) {
    if (s == "Z" || s == "z") {
        minutes = 0;
        return true;
    }
    if (s.size() < 3 || (s[0] != '+' && s[0] != '-')) return false;
    std::string digits = s.substr(1);
    if (digits.size() == 5 && digits[2] == ':') digits.erase(2, 1);
    if (digits.size() != 4) return false;
    int h = 0, m = 0;
    if (!engine::parseWholeNumber(digits.substr(0, 2), h) ||
        !engine::parseWholeNumber(digits.substr(2, 2), m) || m > 59)
        return false;
    // The zones in use lie within 14 hours of UTC and on whole quarter hours.
    if (h * 60 + m > 14 * 60 || m % 15 != 0) return false;
    minutes = (h * 60 + m) * (s[0] == '-' ? -1 : 1);
    return true;
}

std::string offsetText(int minutes) {
    char buf[16];
    // The sign is printed apart from the digits because -30 / 60 is 0 and would lose it; this way
    // -30 gives "-00:30".
    const int a = minutes < 0 ? -minutes : minutes;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', a / 60, a % 60);
    return buf;
}

// "2026-12-24T15:00:00.123456+01:00": the moment in the zone `offsetMinutes` east of UTC.
std::string timeAnswerText(long long unixMicroseconds, int offsetMinutes) {
    // A tick is 100 ns, hence ten to the microsecond. The offset is added to the ticks themselves,
    // so the fields read from `wall` are local time although its kind says Utc.
    const std::int64_t localTicks =
        engine::DateTime::UnixEpochTicks + unixMicroseconds * 10 +
        static_cast<std::int64_t>(offsetMinutes) * engine::TimeSpan::TicksPerMinute;
    const engine::DateTime wall(localTicks, engine::DateTimeKind::Utc);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", wall.year(), wall.month(),
                  wall.day(), wall.hour(), wall.minute(), wall.second(), wall.fractionTicks() / 10);
    return std::string(buf) + offsetText(offsetMinutes);
}

} // namespace

bool parseTimeServerArgs(const std::vector<std::string>& args, TimeServerOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--port") {
            int port = -1;
            if (!hasValue || !engine::parseWholeNumber(args[i + 1], port) || port < 0 || port > 65535) {
                error = "--port needs a port number from 0 to 65535";
                return false;
            }
            out.port = port;
            ++i;
        } else if (a == "--offset") {
            int minutes = 0;
            if (!hasValue || !readOffset(args[i + 1], minutes)) {
                error = "--offset needs a UTC offset such as +02:00 or -05:30, within 14 hours and on a quarter hour";
                return false;
            }
            out.offsetMinutes = minutes;
            ++i;
        } else {
            error = "timeserver: unknown option \"" + a + "\" (it takes --port N and --offset +HH:MM)";
            return false;
        }
    }
    return true;
}

std::string timeAnswerJson(long long unixMicroseconds, int offsetMinutes) {
    nlohmann::json doc;
    doc["datetime"] = timeAnswerText(unixMicroseconds, offsetMinutes);
    doc["utc_offset"] = offsetText(offsetMinutes);
    // Whole seconds, the fraction dropped: 1,500,000 microseconds give 1. The offset plays no part
    // here.
    doc["unixtime"] = unixMicroseconds / 1'000'000;
    return doc.dump();
}

int runTimeServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    err << "volantis: timeserver serves the desktop's clock; a browser page cannot listen on a port\n";
    return 2;
#else
    TimeServerOptions options;
    std::string error;
    if (!parseTimeServerArgs(args, options, error)) {
        err << "volantis: " << error << '\n';
        return 2;
    }
    // The answers' moment: microseconds since 1970 and the offset they are given in.
    auto now = [options]() {
        const engine::DateTime utc = engine::SystemClock().utcNow();
        const int offset = options.offsetMinutes.value_or(
            static_cast<int>(engine::localUtcOffsetTicks(utc) / engine::TimeSpan::TicksPerMinute));
        const long long micros = (utc.ticks() - engine::DateTime::UnixEpochTicks) / 10;
        return std::pair{micros, offset};
    };

    // Interrupts are taken by a waiting thread, which stops the server; the server runs on this one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // One thread answers every client a piece at a time, so a slow or idle client holds up no other.
    engine::LocalHttpServer server([now](const std::string& target) {
        const auto [micros, offset] = now();
        const std::string path = target.substr(0, target.find('?'));
        // The time is no secret: the browser build's pages, wherever they are served from, may read it.
        if (path == "/raw") return engine::HttpAnswer{200, "text/plain", timeAnswerText(micros, offset), true};
        return engine::HttpAnswer{200, "application/json", timeAnswerJson(micros, offset), true};
    });
    const int port = server.bind("127.0.0.1", options.port);
    if (port < 0) {
        err << "volantis: timeserver: cannot listen on 127.0.0.1:" << options.port << '\n';
        pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
        return 1;
    }
    out << "Serving the time on http://127.0.0.1:" << port << "/ (JSON; /raw for the bare text)" << std::endl;
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.run();
    // run returns only once stopped; wake the waiter if it is still waiting (it was not a signal).
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    return 0;
#endif
}

} // namespace app
