/*
 * Checks that without a desktop service, notifications come down to a single log line however many
 * are sent. One test uses the null service directly; the other makes connecting fail through the
 * environment and expects the same quiet behaviour.
 */
#include "platform/services/Notifications.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or removes an environment variable for its lifetime. The name is kept as a pointer, so it
// must outlive the guard, as a literal does.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        // Copied into a string, because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set, which differs from being set to empty text.
    std::optional<std::string> old_;
};

engine::LocalNotification reminder() {
    return {"We miss you </3", "Come back", "icon_0", "notif1", engine::DateTime()};
}

TEST(Notifications, WithoutAServiceOneLogLineAndNothingElse) {
    engine::LogCapture log;
    engine::NullNotifications service;
    service.registerChannel({"notif1", "playreminder", "Reminder"});
    for (int i = 0; i < 3; ++i) service.send(reminder());
    service.poll(engine::DateTime());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Notifications are off: no desktop notification service");
}

TEST(Notifications, NoSessionBusMeansTheNullService) {
    EnvGuard bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/volantis-test-bus");
    EnvGuard display("DISPLAY", nullptr);
    engine::LogCapture log;
    auto service = engine::DesktopNotifications::connect();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(dynamic_cast<engine::DesktopNotifications*>(service.get()), nullptr);
    service->registerChannel({"notif1", "playreminder", "Reminder"});
    service->send(reminder());
    service->send(reminder());
    service->poll(engine::DateTime());
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind from position 0 matches only at the start, so the rest of the line may vary.
    EXPECT_EQ(log.lines()[0].rfind("Notifications are off: no session bus", 0), 0u) << log.lines()[0];
}

} // namespace
