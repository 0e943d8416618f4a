/*
 * Hands reminders to the platform's notification service as local notifications. On start the
 * channel is registered; after that each Send method, reached by its message, passes its own text
 * and delay to schedule, which builds the notification and sends it. Channel and reminders are
 * tied only by the id both carry.
 */
#include "rewards/NotificationManager.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "platform/services/Services.h"
#include "rewards/RewardMessages.h"

void NotificationManager::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.method(msgs::CreateNotifChannel, &NotificationManager::CreateNotifChannel);
    r.method(msgs::SendNotification5h, &NotificationManager::SendNotification5h);
    r.method(msgs::SendNotification24h, &NotificationManager::SendNotification24h);
    r.method(msgs::SendNotification48h, &NotificationManager::SendNotification48h);
    r.method(msgs::SendNotification7d, &NotificationManager::SendNotification7d);
}

engine::NotificationChannel NotificationManager::reminderChannel() {
    engine::NotificationChannel c;
    c.id = "notif1";
    c.name = "playreminder";
    c.description = "Reminder";
    c.importance = engine::NotificationImportance::High;
    return c;
}

// Needs only the engine, not a component, and does not register the channel itself; that is left
// to start or to the caller.
void NotificationManager::schedule(engine::Engine& engine, const std::string& title, const std::string& text,
                                   double seconds) {
    engine::Services& services = engine::Services::of(engine);
    engine::LocalNotification n;
    n.title = title;
    n.text = text;
    n.largeIcon = "icon_0";
    // Has to equal the id set in reminderChannel, as the two are separate literals.
    n.channelId = "notif1";
    // The time is fixed at the call, so two calls three seconds apart with the same delay are due
    // three seconds apart.
    n.fireTime = services.clock().localNow().addSeconds(seconds);
    services.notifications().send(n);
}

void NotificationManager::start() { CreateNotifChannel(); }

void NotificationManager::CreateNotifChannel() {
    engine::Services::of(engine()).notifications().registerChannel(reminderChannel());
}

void NotificationManager::SendNotification5h() {
    schedule(engine(), "We have a prize for you", "Claim your special reward now!!!", 5);
}

void NotificationManager::SendNotification24h() {
    schedule(engine(), "Fight On!", "A special gift is waiting for you! <3", 10);
}

void NotificationManager::SendNotification48h() {
    schedule(engine(), "Come back and join the fight!", "5 minutes left to get your reward!", 15);
}

void NotificationManager::SendNotification7d() {
    schedule(engine(), "We miss you </3", "Legendary skills are still waiting to be unlocked!", 20);
}
