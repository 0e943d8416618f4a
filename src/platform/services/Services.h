#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Ads.h"
#include "platform/services/Notifications.h"
#include "platform/time/Clock.h"

#include <memory>

namespace engine {

class Engine;

// The platform services game code reaches through the engine: the device clock, HTTP, local notifications
// and ads. Until the program installs the real backends, an engine has the system clock, no network (every
// request fails), no notification service (one log line) and the built-in ad cards. Once a frame, before
// the updates, finished requests, due notifications and ad results are handed over on the main thread.
class Services : public EngineSystem {
public:
    explicit Services(Engine& engine);
    static Services& of(Engine& engine);

    Clock& clock() { return *clock_; }
    HttpClient& http() { return *http_; }
    NotificationService& notifications() { return *notifications_; }
    AdProvider& ads() { return *ads_; }

    // Each replaces the backend and returns the new one.
    template <class T>
    T& setClock(std::unique_ptr<T> c) {
        return install(clock_, std::move(c));
    }
    template <class T>
    T& setHttp(std::unique_ptr<T> h) {
        return install(http_, std::move(h));
    }
    template <class T>
    T& setNotifications(std::unique_ptr<T> n) {
        return install(notifications_, std::move(n));
    }
    template <class T>
    T& setAds(std::unique_ptr<T> a) {
        return install(ads_, std::move(a));
    }

    void beforeUpdate() override;

private:
    template <class Base, class T>
    static T& install(std::unique_ptr<Base>& slot, std::unique_ptr<T> value) {
        T& ref = *value;
        slot = std::move(value);
        return ref;
    }

    Engine& engine_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<AdProvider> ads_;
};

} // namespace engine
