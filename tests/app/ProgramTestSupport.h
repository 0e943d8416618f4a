// Runs the real volantis program from a test, as a player or a script would: each test has a folder of its
// own for the profile, the log and the program's stderr.
#pragma once

#include "TestFiles.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>

namespace programtest {

struct Result {
    int status = -1; // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a shell command line: its stdout and exit status.
inline Result shell(const std::string& cmd) {
    Result r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The "autoplay: ..." summary line of a run's output; empty when there is none.
inline std::string summaryOf(const std::string& out) {
    std::smatch m;
    static const std::regex line("autoplay: [^\n]*");
    return std::regex_search(out, m, line) ? m.str() : std::string();
}

// A frame the program saved, as RGBA rows.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};

    const stbi_uc* at(int x, int y) const {
        return pixels.get() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4;
    }
    // The colours of every 97th pixel.
    std::size_t sampledColours() const {
        std::set<std::uint32_t> colours;
        for (int i = 0; i < width * height; i += 97) {
            const stbi_uc* p = pixels.get() + static_cast<std::ptrdiff_t>(i) * 4;
            colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 |
                           p[2]);
        }
        return colours.size();
    }
};

class ProgramTest : public testfiles::TempDirTest {
protected:
    std::string profile(const std::string& name = "profile") const {
        return (dir_ / (name + ".sqlite3")).string();
    }

    // `env` is put before the program: VAR=value settings for this run only.
    Result run(const std::string& args, const std::string& env = "") const {
        const auto errFile = dir_ / "stderr.txt";
        // The player's saved controls and log stay out of it: each test has its own (empty) config and state
        // folders.
        Result r = shell(env + " XDG_CONFIG_HOME='" + dir_.string() + "' XDG_STATE_HOME='" + dir_.string() +
                         "' '" + VOLANTIS_CLI_PATH + "' " +
                         args + " 2>'" + errFile.string() + "'");
        r.err = testfiles::readFile(errFile);
        return r;
    }

    std::filesystem::path logFile() const { return dir_ / "volantis" / "volantis.log"; }
    std::string logText() const { return testfiles::readFile(logFile()); }

    // Runs the program in a window on the offscreen video driver, saving its last frame, and loads that
    // frame into `shot`. Where no window can open the test is skipped, except in CI, which installs Mesa
    // for the offscreen driver. `shot` stays empty when the test was skipped or failed.
    void screenshot(const std::string& args, Screenshot& shot, Result* result = nullptr) const {
        const auto png = dir_ / "shot.png";
        // No leak checking for these runs: the GL driver's own allocations outlive its unloading at exit.
        const Result r = run(args + " --screenshot '" + png.string() + "'",
                             "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
        if (result) *result = r;
        if (noWindow(r)) GTEST_SKIP() << "no window here: " << r.err;
        ASSERT_EQ(r.status, 0) << r.err;
        int channels = 0;
        shot.pixels.reset(stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 4));
        ASSERT_NE(shot.pixels, nullptr) << png << ": " << stbi_failure_reason();
    }

    static bool noWindow(const Result& r) {
        const char* ci = std::getenv("CI");
        return r.status == 1 && !(ci && *ci) && r.err.find("to play without one") != std::string::npos;
    }
};

} // namespace programtest
