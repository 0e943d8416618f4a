#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct TimeServerOptions {
    int port = 8080;                  // 0: any free port (the one taken is printed)
    std::optional<int> offsetMinutes; // the zone the answers are given in; none: the local zone
};

// Reads `[--port N] [--offset +HH:MM]`; false with a one-line `error` when they do not read.
bool parseTimeServerArgs(const std::vector<std::string>& args, TimeServerOptions& out, std::string& error);

// The world-time answer for a moment: {"datetime": "2026-12-24T15:00:00.123456+01:00", "utc_offset":
// "+01:00", "unixtime": ...}.
std::string timeAnswerJson(long long unixMicroseconds, int offsetMinutes);

// `volantis timeserver [--port N] [--offset +HH:MM]`: serves the local clock's time on 127.0.0.1 until
// interrupted. GET / (any path) answers the JSON above; GET /raw the bare date-time text. Returns the exit
// status: 0 after an interrupt, 1 when the port cannot be taken, 2 for bad arguments.
int runTimeServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace app
