#pragma once

#include "platform/time/DateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class NotificationImportance { Low, Default, High };

// A group of notifications the player can tell apart (and, where the desktop allows, mute).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool bypassDoNotDisturb = false;
    bool showBadge = false;
    bool lights = false;
    bool vibration = false;
};

// A notification to show at a device-local time.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string largeIcon;
    std::string channelId;
    DateTime fireTime; // local
};

// The device's local-notification service.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Shown at its fire time, also when that has already passed (then at once).
    virtual void send(const LocalNotification& notification) = 0;
    // Main thread, once a frame, with the device's local now: shows what has fallen due.
    virtual void poll(const DateTime& localNow) {}
};

// No service: the first call logs one line, nothing is ever shown.
class NullNotifications : public NotificationService {
public:
    explicit NullNotifications(std::string why = "no desktop notification service");
    void registerChannel(const NotificationChannel&) override { report(); }
    void send(const LocalNotification&) override { report(); }

private:
    void report();
    std::string why_;
    bool reported_ = false;
};

// For tests: keeps every channel and notification it is given.
class RecordingNotifications : public NotificationService {
public:
    void registerChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void send(const LocalNotification& notification) override { sent.push_back(notification); }

    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> sent;
};

// The command that sets a reminder's systemd user timer: `systemd-run ... -- busctl ... -- VALUES`, so that
// no text of the reminder (a title starting with '-', the call's own "-1") can be read as an option, by
// systemd-run or by busctl. `unit` names the transient units ("<unit>.timer", "<unit>.service").
std::vector<std::string> reminderTimerCommand(const LocalNotification& n, long long delaySeconds,
                                              unsigned char urgency, const std::string& unit);

// The desktop's notification service (org.freedesktop.Notifications on the session bus). A notification
// that falls due while the game runs is shown then. One due later is handed to a transient systemd user
// timer when the session has a user service manager, so it is still shown after the game has exited;
// without one it waits in the game and is shown if the game is still running then. A timer whose service
// failed when it fell due (seen when the game still runs a little after it) is logged in one line, and the
// game shows the reminder itself.
class DesktopNotifications : public NotificationService {
public:
    // The desktop service, or a NullNotifications (which logs why once) when there is no session bus or no
    // notification service on it.
    static std::unique_ptr<NotificationService> connect();
    ~DesktopNotifications() override;

    void registerChannel(const NotificationChannel& channel) override;
    void send(const LocalNotification& notification) override;
    void poll(const DateTime& localNow) override;

    struct Bus;

private:
    explicit DesktopNotifications(std::unique_ptr<Bus> bus, bool userTimers);
    void show(const LocalNotification& n);
    bool scheduleTimer(const LocalNotification& n, double seconds);
    void reapTimers();
    void checkFiredTimers(const DateTime& localNow);
    // The transient service's state once it has run: "failed", or empty when it ran and went (or is unknown).
    std::string serviceState(const std::string& unit);

    std::unique_ptr<Bus> bus_;
    bool userTimers_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> waiting_;
    struct TimerProcess {
        int pid;
        LocalNotification notification;
        std::string unit;
    };
    std::vector<TimerProcess> timerProcesses_;
    std::vector<TimerProcess> setTimers_; // timers set, checked once they have fallen due
    int timersMade_ = 0;
    bool reportedFailedTimer_ = false;
};

} // namespace engine
