/*
 * Shows reminders on the desktop over D-Bus, either straight from the game or through transient
 * systemd user timers started with systemd-run. send() puts a reminder on one of two routes:
 * waiting_, which poll() empties as fire times pass, or a spawned process recorded in
 * timerProcesses_. poll() moves a process that exited with 0 on to setTimers_ and hands the
 * reminder of one that failed back to waiting_, then looks at timers that fell due a while ago.
 * Reaping comes before the waiting list is read, so a reminder handed back can still be shown in
 * the same poll. The lists have no lock, so the calls belong on one thread.
 */
#include "platform/services/Notifications.h"

#include "platform/core/Log.h"
#include "platform/time/Clock.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {
namespace {

constexpr const char* NotifyName = "org.freedesktop.Notifications";
constexpr const char* NotifyPath = "/org/freedesktop/Notifications";

// Blocks for at most a second (the 1000 is in milliseconds). A failed call counts as "no owner",
// so callers take their fallback instead of having to handle an error.
bool hasOwner(GDBusConnection* bus, const char* name) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// Activatable names (a notification daemon started on demand) count as present too.
bool activatable(GDBusConnection* bus, const char* name) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames",
        nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    GVariantIter* iter = nullptr;
    const gchar* each = nullptr;
    bool found = false;
    g_variant_get(reply, "(as)", &iter);
    // "&s" lends a pointer into the reply instead of a copy, so the string is not freed here and
    // must not be used after the reply is released.
    while (g_variant_iter_next(iter, "&s", &each))
        if (std::string_view(each) == name) found = true;
    g_variant_iter_free(iter);
    g_variant_unref(reply);
    return found;
}

// Low is sent as 0 and both Default and High as 1, the low and normal levels of the notification
// protocol. Its critical level, 2, is not used.
unsigned char urgencyOf(NotificationImportance importance) {
    return importance == NotificationImportance::Low ? 0 : 1;
}

// The registered channel of that id (registerChannel keeps one per id), or null.
const NotificationChannel* findChannel(const std::vector<NotificationChannel>& channels,
                                       const std::string& id) {
    // The pointer goes into the vector, so it holds only until the next registerChannel(), which
    // may reallocate; callers use it at once and do not store it.
    const auto it = std::find_if(channels.begin(), channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == id; });
    return it == channels.end() ? nullptr : &*it;
}

} // namespace

// Defined here so that the header needs no GLib types. It owns the one reference that
// g_bus_get_sync() returned.
struct DesktopNotifications::Bus {
    GDBusConnection* connection = nullptr;
    ~Bus() {
        if (connection) g_object_unref(connection);
    }
};

std::unique_ptr<NotificationService> DesktopNotifications::connect() {
    GError* error = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!connection) {
        std::string why = "no session bus";
        if (error) why += std::string(" (") + error->message + ")";
        g_clear_error(&error);
        return std::make_unique<NullNotifications>(why);
    }
    // From here on the Bus owns the reference, so the early return below releases it too.
    auto bus = std::make_unique<Bus>();
    bus->connection = connection;
    if (!hasOwner(connection, NotifyName) && !activatable(connection, NotifyName))
        return std::make_unique<NullNotifications>("no notification service on the session bus");
    // Timers are used only if a systemd user manager is on the bus at this moment. Later the flag
    // can go from true to false but not back.
    const bool timers = hasOwner(connection, "org.freedesktop.systemd1");
    return std::unique_ptr<NotificationService>(new DesktopNotifications(std::move(bus), timers));
}

DesktopNotifications::DesktopNotifications(std::unique_ptr<Bus> bus, bool userTimers)
    : bus_(std::move(bus)), userTimers_(userTimers) {}

DesktopNotifications::~DesktopNotifications() {
    // Waits for each systemd-run still going, so that no zombie process is left behind. Timers
    // already set live in systemd and are not touched; reminders still in waiting_ go with the
    // object.
    for (const auto& t : timerProcesses_) waitpid(t.pid, nullptr, 0);
}

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

void DesktopNotifications::send(const LocalNotification& notification) {
    // Seconds from now on the device clock; a fire time already passed shows at the next poll.
    const double seconds = (notification.fireTime - SystemClock().localNow()).totalSeconds();
    // A reminder at most a second away stays in the game: 0.8 s waits for poll(), 90 s gets a
    // timer. When scheduleTimer() returns false, control falls through to the waiting list, so the
    // reminder is kept.
    if (seconds > 1.0 && userTimers_ && scheduleTimer(notification, seconds)) return;
    waiting_.push_back(notification);
}

void DesktopNotifications::poll(const DateTime& localNow) {
    reapTimers();
    if (!setTimers_.empty()) checkFiredTimers(localNow);
    if (waiting_.empty()) return;
    std::vector<LocalNotification> due;
    // Due reminders are copied out first and shown after the erase, so waiting_ is in order again
    // while show() runs. They appear in the order they were queued, not by fire time.
    std::erase_if(waiting_, [&](const LocalNotification& n) {
        if (n.fireTime > localNow) return false;
        due.push_back(n);
        return true;
    });
    for (const auto& n : due) show(n);
}

void DesktopNotifications::show(const LocalNotification& n) {
    // The channel is looked up when the reminder is shown, so a later registerChannel() still
    // counts. An unknown id gives Default importance and stands in for the channel's name.
    const NotificationChannel* channel = findChannel(channels_, n.channelId);
    const NotificationImportance importance = channel ? channel->importance : NotificationImportance::Default;
    const std::string channelName = channel ? channel->name : n.channelId;
    // Both builders are consumed by g_variant_new() below and need no clearing. The actions stay
    // empty; in the call, 0u replaces no earlier notification and -1 leaves the expiry to the
    // desktop.
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(urgencyOf(importance)));
    g_variant_builder_add(&hints, "{sv}", "x-volantis-channel", g_variant_new_string(channelName.c_str()));
    // Asynchronous: the game does not wait for the desktop's answer.
    g_dbus_connection_call(bus_->connection, NotifyName, NotifyPath, NotifyName, "Notify",
                           g_variant_new("(susssasa{sv}i)", "Volantis", 0u, n.largeIcon.c_str(),
                                         n.title.c_str(), n.text.c_str(), &actions, &hints, -1),
                           nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr, nullptr);
    // Asks for the queued message to be written out; this does not wait either.
    g_dbus_connection_flush(bus_->connection, nullptr, nullptr, nullptr);
}

// busctl wants a count before the contents of an array: "0" is the empty actions list, and "1"
// opens a dictionary with one entry, made of the key "urgency", the type "y" and the value.
// AccuracySec is narrowed because systemd may otherwise delay a timer by up to a minute.
std::vector<std::string> reminderTimerCommand(const LocalNotification& n, long long delaySeconds,
                                              unsigned char urgency, const std::string& unit) {
    // The timer's service sends the same Notify call as show() does, with busctl from systemd itself. The
    // first "--" ends systemd-run's options before the command; the second ends busctl's, so the call's
    // values (the reminder's texts, the "-1" of the expiry) are never read as options. The service is not
    // collected when it fails, so the game can still see that it did.
    return {"systemd-run", "--user", "--quiet", "--unit=" + unit,
            "--on-active=" + std::to_string(delaySeconds) + "s", "--timer-property=AccuracySec=1s",
            "--timer-property=RemainAfterElapse=no", "--", "busctl", "--user", "call", "--",
            NotifyName, NotifyPath, NotifyName, "Notify", "susssasa{sv}i", "Volantis", "0", n.largeIcon,
            n.title, n.text, "0", "1", "urgency", "y", std::to_string(urgency), "-1"};
}

// True means only that the process was started. Whether the timer was really set shows in its exit
// status, which reapTimers() reads later.
bool DesktopNotifications::scheduleTimer(const LocalNotification& n, double seconds) {
    const NotificationChannel* channel = findChannel(channels_, n.channelId);
    // The urgency is fixed now, as it becomes part of the command; registering the channel again
    // does not change a timer already made.
    const unsigned char urgency = urgencyOf(channel ? channel->importance : NotificationImportance::Default);
    // The process id keeps games running side by side apart and the counter keeps one game's
    // timers apart: the third from process 4120 is "volantis-reminder-4120-3".
    const std::string unit =
        "volantis-reminder-" + std::to_string(::getpid()) + "-" + std::to_string(++timersMade_);
    // Rounded up so that the delay does not end before the fire time: 90.2 seconds become "91s".
    std::vector<std::string> args =
        reminderTimerCommand(n, static_cast<long long>(std::ceil(seconds)), urgency, unit);
    // argv only points into the strings of args, so args must stay alive and unchanged until the
    // spawn returns. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell: every text goes to the program as one argument as it is.
    if (posix_spawnp(&pid, "systemd-run", nullptr, nullptr, argv.data(), environ) != 0) {
        // Once the program cannot be started, later reminders skip the attempt; false tells send()
        // to keep this one itself.
        userTimers_ = false;
        return false;
    }
    timerProcesses_.push_back({pid, n, unit});
    return true;
}

// Takes two blocking calls of at most a second each: GetUnit turns the service name into an object
// path, then ActiveState is read from that object.
std::string DesktopNotifications::serviceState(const std::string& unit) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus_->connection, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
        "org.freedesktop.systemd1.Manager", "GetUnit", g_variant_new("(s)", (unit + ".service").c_str()),
        G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        g_clear_error(&error); // not loaded: it ran and was unloaded
        return {};
    }
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    // The path is borrowed from the reply, so it is copied before the reply is released and its
    // variable reused.
    std::string objectPath = path ? path : "";
    g_variant_unref(reply);
    reply = g_dbus_connection_call_sync(
        bus_->connection, "org.freedesktop.systemd1", objectPath.c_str(), "org.freedesktop.DBus.Properties",
        "Get", g_variant_new("(ss)", "org.freedesktop.systemd1.Unit", "ActiveState"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return {};
    }
    // Unpacking "v" yields a reference of its own, which has to be released apart from the reply.
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    std::string state = value && g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)
                            ? g_variant_get_string(value, nullptr)
                            : "";
    if (value) g_variant_unref(value);
    g_variant_unref(reply);
    // A state such as "active" also comes back as empty, so callers see either "failed" or
    // nothing.
    if (state != "failed") return {};
    // Seen: let systemd forget it.
    reply = g_dbus_connection_call_sync(bus_->connection, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                                        "org.freedesktop.systemd1.Manager", "ResetFailedUnit",
                                        g_variant_new("(s)", (unit + ".service").c_str()), nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (reply) g_variant_unref(reply);
    g_clear_error(&error);
    return state;
}

void DesktopNotifications::checkFiredTimers(const DateTime& localNow) {
    // A little after it fell due the timer's service has run; a failed one did not show the reminder.
    std::vector<TimerProcess> failed;
    std::erase_if(setTimers_, [&](const TimerProcess& t) {
        // A timer due at 12:00:00 is looked at from 12:00:10 on. It then leaves the list whatever
        // the answer, so the blocking calls are made once for each timer.
        if (localNow < t.notification.fireTime.addSeconds(10.0)) return false;
        if (serviceState(t.unit) == "failed") failed.push_back(t);
        return true;
    });
    for (const TimerProcess& t : failed) {
        // Only the first failure is logged, but each failed reminder is shown.
        if (!reportedFailedTimer_)
            Log::line("Reminders: the user timer " + t.unit + " did not show its reminder; the game shows it");
        reportedFailedTimer_ = true;
        show(t.notification);
    }
}

void DesktopNotifications::reapTimers() {
    std::erase_if(timerProcesses_, [this](const TimerProcess& t) {
        int status = 0;
        // WNOHANG keeps the frame from waiting: 0 means systemd-run is still busy, and the entry
        // stays for the next poll.
        const pid_t r = waitpid(t.pid, &status, WNOHANG);
        if (r == 0) return false;
        if (r == t.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) setTimers_.push_back(t);
        if (r == t.pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            // The timer was not set: the game keeps the reminder itself.
            waiting_.push_back(t.notification);
            // The flag also limits the log: if several processes fail in one pass, only the first
            // finds it still true. Later reminders then go straight to waiting_.
            if (userTimers_)
                Log::line("Reminders are shown only while the game runs: the user timer could not be set");
            userTimers_ = false;
        }
        return true;
    });
}

} // namespace engine
