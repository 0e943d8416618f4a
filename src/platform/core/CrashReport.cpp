/*
 * Turns a fatal signal or std::terminate into a text report on disk. install() fills the shared
 * Setup and hooks both routes; onFatalSignal and onTerminate each find a reason, claim the
 * reporting flag and call CrashReport::write, which creates the file, symbolises the stack through
 * libdwfl and appends the recent log lines. An uncaught exception passes through both handlers,
 * since onTerminate ends in abort() and so raises SIGABRT. takeUnmentioned works apart from this,
 * on the file names alone.
 */
#include "platform/core/CrashReport.h"

#include "platform/core/Log.h"

#include <elfutils/libdwfl.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Kept for the handlers, which receive nothing but a signal number. Before install() all three are
// empty, and write() then falls back to the current directory and a bare program name.
struct Setup {
    fs::path folder;
    std::string version;
    std::string commandLine;
};

Setup& setup() {
    static Setup s;
    return s;
}

// Claimed by the first handler to get here and never cleared: the SIGABRT that follows
// onTerminate, or another fatal signal during the report, finds it true and goes straight on to
// die.
std::atomic<bool> reporting{false};

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "a fatal signal";
    }
}

// Plain write(2) calls: the report goes out line by line, nothing buffered to lose.
struct Out {
    int fd;
    void put(std::string_view s) const {
        while (!s.empty()) {
            // write may take only part of the text: if 60 of 100 bytes go out, the next turn sends
            // the other 40. An error drops the rest.
            const ssize_t n = ::write(fd, s.data(), s.size());
            if (n <= 0) return;
            s.remove_prefix(static_cast<std::size_t>(n));
        }
    }
};

std::string demangled(const char* name) {
    int status = 0;
    // The demangler returns malloc'ed memory, hence the std::free deleter. A plain C name such as
    // "main" gives a non-zero status and is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && d ? d.get() : name;
}

bool isReportFrame(const std::string& function) {
    for (const char* own : {"engine::(anonymous namespace)::writeBacktrace", "engine::CrashReport::write",
                            "engine::(anonymous namespace)::onFatalSignal",
                            "engine::(anonymous namespace)::onTerminate"})
        if (function.starts_with(own)) return true;
    return false;
}

// One line a frame: address, function, source file and line where the debug information has them.
void writeBacktrace(const Out& out) {
    // Frames come innermost first, so a stack deeper than 64 loses its outermost callers.
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    static const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                                             nullptr};
    Dwfl* dwfl = dwfl_begin(&callbacks);
    if (dwfl && (dwfl_linux_proc_report(dwfl, ::getpid()) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0)) {
        dwfl_end(dwfl);
        dwfl = nullptr;
    }
    bool inHandler = true; // the report's own frames come first and are left out
    for (int i = 0, shown = 0; i < n; ++i) {
        const auto pc = reinterpret_cast<Dwarf_Addr>(frames[i]);
        // A return address is just past its call: look up the call itself.
        const Dwarf_Addr at = i > 0 ? pc - 1 : pc;
        Dwfl_Module* module = dwfl ? dwfl_addrmodule(dwfl, at) : nullptr;
        const char* name = module ? dwfl_module_addrname(module, at) : nullptr;
        const std::string function = name ? demangled(name) : "??";
        if (inHandler && isReportFrame(function)) continue;
        inHandler = false;
        char head[48];
        // The number counts printed frames: with frames 0 to 2 skipped, i = 3 prints as #0. The
        // address shown is the unadjusted pc, not the one used for the lookups.
        std::snprintf(head, sizeof head, "  #%-2d 0x%016llx ", shown++, static_cast<unsigned long long>(pc));
        std::string line = head + function;
        if (Dwfl_Line* src = module ? dwfl_module_getsrc(module, at) : nullptr) {
            int lineNo = 0;
            if (const char* file = dwfl_lineinfo(src, nullptr, &lineNo, nullptr, nullptr, nullptr))
                line += std::string(" at ") + file + ":" + std::to_string(lineNo);
        } else if (module) {
            const char* moduleName = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                      nullptr, nullptr);
            if (moduleName) line += std::string(" in ") + moduleName;
        }
        out.put(line + "\n");
    }
    if (dwfl) dwfl_end(dwfl);
}

// crash-2027-01-04-131500.txt, or crash-2027-01-04-131500-2.txt when two crashes share a second.
int createReportFile(const fs::path& folder, fs::path& path) {
    std::error_code ec;
    // The error is not checked here: if the folder cannot be made, the open below fails and its
    // negative result is returned.
    fs::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    for (int n = 1; n < 100; ++n) {
        path = folder / (std::string("crash-") + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".txt");
        // O_EXCL makes the open fail on an existing name, so no earlier report is overwritten.
        // EEXIST moves on to the next suffix, up to -99; any other error returns at once. On
        // failure path still holds the last name tried, so callers must go by the descriptor.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void onFatalSignal(int sig) {
    // SA_RESETHAND put the default action back: raising the signal again ends the program by it.
    if (!reporting.exchange(true)) {
        const fs::path path = CrashReport::write(signalName(sig));
        if (!path.empty()) {
            const std::string line = "volantis: crashed; the report is " + path.string() + "\n";
            Out{STDERR_FILENO}.put(line);
        }
    }
    // A signal is blocked while its own handler runs, so the raise stays pending and ends the
    // program as the handler returns.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onTerminate() {
    std::string reason = "uncaught exception";
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            // Rethrowing is how the type is recovered: std::runtime_error("x") becomes "uncaught
            // exception std::runtime_error: x".
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reason += std::string(" ") + demangled(typeid(ex).name()) + ": " + ex.what();
        } catch (...) {
            reason += " of a type that is no std::exception";
        }
    } else {
        reason = "std::terminate called with no exception";
    }
    if (!reporting.exchange(true)) {
        const fs::path path = CrashReport::write(reason);
        if (!path.empty()) Out{STDERR_FILENO}.put("volantis: crashed; the report is " + path.string() + "\n");
    }
    std::abort(); // the abort handler sees the report written and only passes the signal on
}

} // namespace

void CrashReport::install(const fs::path& folder, std::string version, std::string commandLine) {
    // Stored before the handlers are set, so the first signal they catch already finds the folder
    // and version.
    setup() = {folder, std::move(version), std::move(commandLine)};
    // backtrace() loads libgcc on first use, which is no job for a signal handler.
    void* warm[1];
    ::backtrace(warm, 1);
    // A stack of its own, so a stack overflow is reported too. It lives as long as the program.
    static std::vector<char> altStack(256 * 1024);
    // The alternate stack belongs to the thread that calls install(); SA_ONSTACK below makes the
    // handler use it.
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa{};
    sa.sa_handler = onFatalSignal;
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    // With an empty mask, a different fatal signal can still interrupt the handler; that second
    // entry finds reporting set and writes nothing.
    sigemptyset(&sa.sa_mask);
    for (int sig : FatalSignals) ::sigaction(sig, &sa, nullptr);
    std::set_terminate(onTerminate);
}

fs::path CrashReport::write(std::string_view reason) {
    const Setup& s = setup();
    fs::path path;
    const int fd = createReportFile(s.folder.empty() ? fs::path(".") : s.folder, path);
    if (fd < 0) return {};
    const Out out{fd};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[40];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", &local);
    out.put("Volantis " + s.version + " crashed: " + std::string(reason) + "\n");
    out.put(std::string("Time: ") + when + "\n");
    out.put("Command line: " + (s.commandLine.empty() ? std::string("volantis") : s.commandLine) + "\n");
    out.put("\nBacktrace:\n");
    writeBacktrace(out);
    out.put("\nLast log lines:\n");
    // These include lines that fileLine kept off stderr.
    for (const std::string& l : Log::recent()) out.put("  " + l + "\n");
    ::close(fd);
    return path;
}

fs::path CrashReport::takeUnmentioned(const fs::path& folder) {
    std::error_code ec;
    std::string newest;
    // With ec passed, a missing folder yields an empty range instead of an exception, and the
    // result is an empty path.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The stamp is zero-padded with the year first, so text order follows time:
        // crash-2027-01-04-131500.txt is greater than crash-2027-01-03-235959.txt. The marker file
        // has no .txt ending and is passed over.
        if (name.starts_with("crash-") && name.ends_with(".txt") && name > newest) newest = name;
    }
    if (newest.empty()) return {};
    const fs::path marker = folder / "crash-mentioned";
    std::string mentioned;
    // A missing marker leaves mentioned empty, which differs from any report name.
    std::getline(std::ifstream(marker) >> std::ws, mentioned);
    if (mentioned == newest) return {};
    // The marker holds a single name, so of several new reports just the newest is returned, and
    // later calls return nothing until another name is the newest.
    std::ofstream(marker, std::ios::trunc) << newest << '\n';
    return folder / newest;
}

} // namespace engine
