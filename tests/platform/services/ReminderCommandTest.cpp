// The reminder's timer command, run against stand-ins for systemd-run and busctl that read their arguments
// the way those programs do (getopt: systemd-run stops at the command, busctl takes options anywhere).
#include "TestFiles.h"
#include "platform/services/Notifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// systemd-run: its options up to the command (getopt's '+'), then the command run as busctl parses it;
// prints the call's values, one a line, as busctl would send them. Fails as busctl does on a bad option.
constexpr const char* StandIn = R"(#!/bin/bash
set -u
run=$(getopt -o +hqrH:M:p:E:t: --long user,system,quiet,unit:,on-active:,timer-property:,property:,collect,wait \
      -n systemd-run -- "$@") || exit 1
eval set -- "$run"
while [[ $1 != -- ]]; do shift; done
shift
[[ ${1:-} == busctl ]] || { echo "systemd-run: expected busctl, got ${1:-nothing}" >&2; exit 1; }
shift
parsed=$(getopt -o hH:M:C:J:qjlN --long user,system,quiet,verbose,expect-reply:,auto-start:,timeout: \
         -n busctl -- "$@") || exit 1
eval set -- "$parsed"
while [[ $1 != -- ]]; do shift; done
shift
[[ $1 == call && $# -ge 6 ]] || { echo "busctl: expected call NAME PATH IFACE METHOD SIG" >&2; exit 1; }
[[ $6 == 'susssasa{sv}i' ]] || { echo "busctl: unexpected signature $6" >&2; exit 1; }
shift 6
values=("$@")
i=0
need() { (( i + $1 <= ${#values[@]} )) || { echo "busctl: too few values" >&2; exit 1; }; }
number() { [[ $1 =~ ^-?[0-9]+$ ]] || { echo "busctl: not a number: $1" >&2; exit 1; }; }
out=()
need 5; out+=("${values[@]:0:5}"); number "${values[1]}"; i=5
need 1; number "${values[i]}"; n=${values[i]}; out+=("$n"); i=$((i + 1))
need "$n"; out+=("${values[@]:i:n}"); i=$((i + n))
need 1; number "${values[i]}"; m=${values[i]}; out+=("$m"); i=$((i + 1))
need $((3 * m)); out+=("${values[@]:i:3*m}"); i=$((i + 3 * m))
need 1; number "${values[i]}"; out+=("${values[i]}"); i=$((i + 1))
(( i == ${#values[@]} )) || { echo "busctl: too many values" >&2; exit 1; }
printf '%s\n' "${out[@]}" > "$STANDIN_OUT"
)";

class ReminderCommand : public testfiles::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        const fs::path script = dir_ / "systemd-run";
        std::ofstream(script) << StandIn;
        fs::permissions(script, fs::perms::owner_all);
    }

    // Runs `args` with the stand-in first on PATH: the exit status; stderr in err_, the values in out_.
    int run(const std::vector<std::string>& args) {
        std::vector<std::string> env = {"PATH=" + dir_.string() + ":/usr/bin:/bin",
                                        "STANDIN_OUT=" + (dir_ / "values").string()};
        std::vector<char*> argv, envp;
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errFile = (dir_ / "err").string();
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        fs::remove(dir_ / "values");
        pid_t pid = 0;
        const std::string program = (dir_ / argv[0]).string();
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        err_ = testfiles::readFile(errFile);
        out_ = testfiles::readFile(dir_ / "values");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string err_, out_;
};

TEST_F(ReminderCommand, EveryTextReachesTheCallAsAValueWhateverItLooksLike) {
    const engine::LocalNotification cases[] = {
        {"We miss you </3", "Come back", "icon_0", "notif1", engine::DateTime()},
        {"-1", "--help", "-q", "notif1", engine::DateTime()},
        {"--user", "-- two dashes", "", "notif1", engine::DateTime()},
    };
    for (const engine::LocalNotification& n : cases) {
        SCOPED_TRACE(n.title + " / " + n.text);
        const auto args = engine::reminderTimerCommand(n, 3600, 1, "volantis-reminder-1-1");
        ASSERT_EQ(run(args), 0) << err_;
        EXPECT_EQ(out_, "Volantis\n0\n" + n.largeIcon + "\n" + n.title + "\n" + n.text + "\n0\n1\nurgency\ny\n1\n-1\n");
    }
    // The stand-in reads options as busctl does: without the separator the call's own -1 is an option.
    auto args = engine::reminderTimerCommand(cases[0], 60, 0, "volantis-reminder-1-2");
    const auto second = std::find(std::find(args.begin(), args.end(), "busctl"), args.end(), "--");
    ASSERT_NE(second, args.end());
    args.erase(second);
    EXPECT_EQ(run(args), 1);
    EXPECT_NE(err_.find("invalid option -- '1'"), std::string::npos) << err_;
}

TEST(ReminderCommandLine, NamesItsUnitsAndDelay) {
    const auto args = engine::reminderTimerCommand({"t", "x", "i", "c", engine::DateTime()}, 90, 0, "volantis-r");
    EXPECT_EQ(args[0], "systemd-run");
    EXPECT_NE(std::find(args.begin(), args.end(), "--unit=volantis-r"), args.end());
    EXPECT_NE(std::find(args.begin(), args.end(), "--on-active=90s"), args.end());
    EXPECT_EQ(std::find(args.begin(), args.end(), "--collect"), args.end()) << "a failed service stays to be seen";
}

} // namespace
