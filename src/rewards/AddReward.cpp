#include "rewards/AddReward.h"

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
#include "rewards/TickText.h"
#include "rewards/TimedReward.h"

void AddReward::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("AddTimer", AddTimer);
    r.field("msToWaitA", msToWaitA);
    r.field("chestButtonA", chestButtonA);
    r.field("RewardpanelA", RewardpanelA);
    r.field("TimerAdd", TimerAdd);
    r.method("GiftA", &AddReward::GiftA);
    r.method("OKa", &AddReward::OKa);
}

std::uint64_t AddReward::nowTicks() const {
    return static_cast<std::uint64_t>(engine::Services::of(engine()).clock().localNow().ticks());
}

bool AddReward::IsAddReady() const {
    return (msToWaitA - elapsedMilliseconds(nowTicks(), lastAddOpen)) / 1000.0f < 0.0f;
}

void AddReward::start() {
    const std::string text = profile::store(engine()).getString(profile::keys::LastAddOpen);
    const auto ticks = parseTickText(text);
    if (!ticks && !text.empty())
        engine::Log::line("Ad reward: the saved use time does not read; the button counts as never used");
    lastAddOpen = ticks.value_or(0);
    if (!IsAddReady())
        if (engine::Button* b = chestButtonA.get()) b->interactable = false;
}

void AddReward::update() {
    engine::Button* b = chestButtonA.get();
    if (!b) return;
    if (b->interactable) {
        if (engine::SceneObject* t = TimerAdd.get()) t->setActive(false);
        return;
    }
    if (engine::SceneObject* t = TimerAdd.get()) t->setActive(true);
    if (IsAddReady()) {
        b->interactable = true;
        if (engine::Text* t = AddTimer.get()) t->setText(" ");
        return;
    }
    if (engine::Text* t = AddTimer.get())
        t->setText(countdownText(msToWaitA, elapsedMilliseconds(nowTicks(), lastAddOpen)));
}

void AddReward::GiftA() {
    engine::PrefStore& store = profile::store(engine());
    lastAddOpen = nowTicks();
    store.setString(profile::keys::LastAddOpen, std::to_string(lastAddOpen));
    if (engine::Button* b = chestButtonA.get()) b->interactable = false;
    if (engine::SceneObject* p = RewardpanelA.get()) p->setActive(true);
    store.flush();
}

void AddReward::OKa() {
    if (engine::SceneObject* p = RewardpanelA.get()) p->setActive(false);
}
