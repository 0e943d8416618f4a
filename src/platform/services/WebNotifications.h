#pragma once

#include "platform/services/Notifications.h"

#include <memory>
#include <vector>

namespace engine {

// The browser's notifications (the Notification API). The page asks for permission the first time the game
// sends one; a notification that falls due while the page is open is shown then, if the player allowed it,
// and otherwise dropped. A page that is closed shows nothing: a browser gives a page no timers of its own
// once it has gone.
class WebNotifications : public NotificationService {
public:
    // The browser's service, or a NullNotifications when the browser has none.
    static std::unique_ptr<NotificationService> connect();

    void registerChannel(const NotificationChannel& channel) override;
    void send(const LocalNotification& notification) override;
    void poll(const DateTime& localNow) override;

private:
    WebNotifications() = default;
    std::vector<LocalNotification> waiting_;
    bool asked_ = false;
};

} // namespace engine
