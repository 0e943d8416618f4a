/*
 * Shows reminders with the browser's Notification object, reached through small EM_JS functions.
 * send() only queues, asking for permission the first time, and poll() takes out what is due and
 * tries each one once. connect() has to come first, because the other two JavaScript functions use
 * Notification without testing that it exists.
 */
#include "platform/services/WebNotifications.h"

#include "platform/core/Log.h"

#include <emscripten.h>

#include <algorithm>

namespace {

// clang-format off
EM_JS(int, browserHasNotifications, (), { return typeof Notification !== 'undefined' ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, askNotificationPermission, (), {
    if (Notification.permission === 'default') Notification.requestPermission().catch(function(){});
});
// clang-format on

// 1 when shown, 0 when the player has not allowed notifications.
// clang-format off
EM_JS(int, showBrowserNotification, (const char* title, const char* text, const char* tag), {
    if (Notification.permission !== 'granted') return 0;
    try {
        // The channel id serves as the tag, and a browser replaces an earlier notification with
        // the same tag, so a channel shows its latest one.
        new Notification(UTF8ToString(title), {body : UTF8ToString(text), tag : UTF8ToString(tag)});
        return 1;
    } catch (e) {
        return 0; // some mobile browsers allow notifications only from a service worker
    }
});
// clang-format on

} // namespace

namespace engine {

std::unique_ptr<NotificationService> WebNotifications::connect() {
    if (!browserHasNotifications())
        return std::make_unique<NullNotifications>("the browser has no notifications");
    return std::unique_ptr<NotificationService>(new WebNotifications());
}

void WebNotifications::registerChannel(const NotificationChannel&) {}

void WebNotifications::send(const LocalNotification& notification) {
    if (!asked_) {
        // Set without waiting for the player's answer; the permission is read afresh whenever a
        // notification is shown.
        asked_ = true;
        askNotificationPermission();
    }
    waiting_.push_back(notification);
}

void WebNotifications::poll(const DateTime& localNow) {
    // Moves the due reminders to the back with both groups still in sending order, so one erase
    // removes them after the loop.
    auto due = std::stable_partition(waiting_.begin(), waiting_.end(),
                                     [&](const LocalNotification& n) { return n.fireTime > localNow; });
    for (auto it = due; it != waiting_.end(); ++it) {
        if (!showBrowserNotification(it->title.c_str(), it->text.c_str(), it->channelId.c_str()))
            Log::line("Notification not shown (the browser does not allow it): " + it->title);
    }
    waiting_.erase(due, waiting_.end());
}

} // namespace engine
