/*
 * Logs the reason notifications are off a single time, however many calls reach report().
 */
#include "platform/core/Log.h"
#include "platform/services/Notifications.h"

namespace engine {

NullNotifications::NullNotifications(std::string why) : why_(std::move(why)) {}

void NullNotifications::report() {
    if (reported_) return;
    reported_ = true;
    Log::line("Notifications are off: " + why_);
}

} // namespace engine
