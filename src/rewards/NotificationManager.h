#pragma once

#include "platform/core/Component.h"
#include "platform/services/Notifications.h"

// The reminder notifications that call the player back, on the channel "notif1". Scene buttons and events
// schedule them; each call schedules one more, counted from the device's local clock.
class NotificationManager : public engine::Component {
    VOLANTIS_COMPONENT(NotificationManager)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;

    void CreateNotifChannel();
    void SendNotification5h();
    void SendNotification24h();
    void SendNotification48h();
    void SendNotification7d();

    // The reminder channel, as every reminder registers it.
    static engine::NotificationChannel reminderChannel();
    // Schedules a reminder `seconds` from the device's local now on the reminder channel.
    static void schedule(engine::Engine& engine, const std::string& title, const std::string& text,
                         double seconds);
};
