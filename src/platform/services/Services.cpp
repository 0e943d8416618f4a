/*
 * Fills each service slot with a default backend, so beforeUpdate() needs no null checks when it
 * polls HTTP, then notifications with the clock's local time, then ads.
 */
#include "platform/services/Services.h"

#include "platform/core/Engine.h"

namespace engine {

Services::Services(Engine& engine)
    : engine_(engine), clock_(std::make_unique<SystemClock>()), http_(std::make_unique<OfflineHttpClient>()),
      notifications_(std::make_unique<NullNotifications>()), ads_(std::make_unique<BuiltInAdProvider>()) {}

Services& Services::of(Engine& engine) { return engine.system<Services>(); }

void Services::beforeUpdate() {
    http_->poll();
    notifications_->poll(clock_->localNow());
    ads_->update(engine_, engine_.time().unscaledDeltaTime());
}

} // namespace engine
