#include "rewards/TimedReward.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/Reflector.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/NotificationManager.h"
#include "rewards/TickText.h"

#include <cmath>
#include <cstdio>

namespace {

void setActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* p = o.get()) p->setActive(active);
}

} // namespace

std::string countdownText(float msToWait, float elapsedMs) {
    const float s = (msToWait - elapsedMs) / 1000.0f;
    const int hours = static_cast<int>(s) / 3600;
    const float r = s - static_cast<float>(hours) * 3600.0f;
    const int minutes = static_cast<int>(r) / 60;
    const float seconds = std::fmod(r, 60.0f);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", hours, minutes, static_cast<int>(std::round(seconds)));
    return buf;
}

void TimedReward::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("msToWait", msToWait);
    r.field("chestButton", chestButton);
    r.field("Rewardpanel", Rewardpanel);
    r.field("Coinz", Coinz);
    r.field("RDS", RDS);
    r.field("Diamondz", Diamondz);
    r.field("Image1", Image1);
    r.field("ChestTimer", ChestTimer);
    r.method("Gift", &TimedReward::Gift);
    r.method("OK", &TimedReward::OK);
    r.method("SendNotification48h", &TimedReward::SendNotification48h);
}

std::uint64_t TimedReward::nowTicks() const {
    return static_cast<std::uint64_t>(engine::Services::of(engine()).clock().localNow().ticks());
}

bool TimedReward::IsChestReady() const {
    return (msToWait - elapsedMilliseconds(nowTicks(), lastChestOpen)) / 1000.0f < 0.0f;
}

void TimedReward::start() {
    engine::Services::of(engine()).notifications().registerChannel(NotificationManager::reminderChannel());
    const std::string text = profile::store(engine()).getString(profile::keys::LastChestOpen);
    const auto ticks = parseTickText(text);
    if (!ticks && !text.empty())
        engine::Log::line("Chest: the saved opening time does not read; the chest counts as never opened");
    lastChestOpen = ticks.value_or(0);
    const bool ready = IsChestReady();
    if (engine::Button* b = chestButton.get()) b->interactable = ready;
    setActive(Image1, ready);
}

void TimedReward::update() {
    engine::Button* b = chestButton.get();
    const bool ready = (b && b->interactable) || IsChestReady();
    if (engine::Text* t = ChestTimer.get())
        t->setText(ready ? "" : countdownText(msToWait, elapsedMilliseconds(nowTicks(), lastChestOpen)));
    if (!b || b->interactable) return;
    if (ready) {
        b->interactable = true;
        setActive(Image1, true);
    }
}

void TimedReward::Gift() {
    engine::PrefStore& store = profile::store(engine());
    lastChestOpen = nowTicks();
    store.setString(profile::keys::LastChestOpen, std::to_string(lastChestOpen));
    if (engine::Button* b = chestButton.get()) b->interactable = false;
    setActive(Image1, false);
    setActive(Rewardpanel, true);
    const int r = engine().random().rangeInclusive(0, 2);
    if (r == 2) {
        setActive(Diamondz, true);
        profile::addInt(store, profile::keys::Diamonds, 50);
    } else if (r == 1) {
        setActive(RDS, true);
        profile::addInt(store, profile::keys::RedDiamonds, 5);
    } else {
        setActive(Coinz, true);
        profile::addInt(store, profile::keys::Coins, 2500);
    }
    store.flush();
    SendNotification48h();
}

void TimedReward::OK() { setActive(Rewardpanel, false); }

void TimedReward::SendNotification48h() {
    NotificationManager::schedule(engine(), "We have a special reward for you! <3",
                                  "Come back and claim your prize!!!", 24.0 * 3600.0);
}
