#include "rewards/AddReward.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/RewardMessages.h"
#include "rewards/TickText.h"

void AddReward::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("AddTimer", AddTimer).help("Shows the time left until the ad reward is ready again");
    r.field("msToWaitA", msToWaitA).help("Milliseconds between two ad rewards");
    r.field("chestButtonA", chestButtonA).help("The WATCH button, interactable while the reward is ready");
    r.field("RewardpanelA", RewardpanelA).help("The prize pop-up");
    r.field("TimerAdd", TimerAdd).help("Shown while waiting");
    r.method(msgs::GiftA, &AddReward::GiftA);
    r.method(msgs::OKa, &AddReward::OKa);
}

bool AddReward::IsAddReady() const { return waitIsOver(engine(), msToWaitA, lastAddOpen); }

void AddReward::start() {
    lastAddOpen = loadLastUse(engine(), profile::keys::LastAddOpen,
                              "Ad reward: the saved use time does not read; the button counts as never used");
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
        t->setText(countdownText(msToWaitA, elapsedMilliseconds(nowTicks(engine()), lastAddOpen)));
}

void AddReward::GiftA() {
    lastAddOpen = saveUseNow(engine(), profile::keys::LastAddOpen);
    if (engine::Button* b = chestButtonA.get()) b->interactable = false;
    if (engine::SceneObject* p = RewardpanelA.get()) p->setActive(true);
    profile::store(engine()).flush();
}

void AddReward::OKa() {
    if (engine::SceneObject* p = RewardpanelA.get()) p->setActive(false);
}
