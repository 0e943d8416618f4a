/*
 * Drives a button that goes dead for a waiting period after each use. GiftA() records the use
 * through RewardClock, and update() asks the clock each frame how much is left, switching button,
 * timer object and countdown text to match. A negative remainder means the wait is over; zero
 * still counts as waiting.
 */
#include "rewards/AddReward.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardMessages.h"
#include "rewards/TickText.h"

namespace {

const TimedWait AdWait{profile::keys::LastAddOpen, profile::keys::AdWait,
                       "Ad reward: the saved use time does not read; the button counts as never used"};

} // namespace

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

bool AddReward::IsAddReady() const { return RewardClock::of(engine()).over(AdWait, msToWaitA); }

// Only ever switches the button off; turning it on again is left to update().
void AddReward::start() {
    if (!IsAddReady())
        if (engine::Button* b = chestButtonA.get()) b->interactable = false;
}

void AddReward::update() {
    engine::Button* b = chestButtonA.get();
    if (!b) return;
    const double left = RewardClock::of(engine()).msLeft(AdWait, msToWaitA);
    // Another ad-reward button was used (they share the wait).
    if (b->interactable && left >= 0.0) b->interactable = false;
    if (b->interactable) {
        if (engine::SceneObject* t = TimerAdd.get()) t->setActive(false);
        return;
    }
    if (engine::SceneObject* t = TimerAdd.get()) t->setActive(true);
    // The timer object shown just above stays up for this frame; the next update() finds the
    // button interactable and hides it.
    if (left < 0.0) {
        b->interactable = true;
        if (engine::Text* t = AddTimer.get()) t->setText(" ");
        return;
    }
    // The countdown takes the time already waited: with a wait of 5000 and 2000 left, it is given
    // 3000.
    if (engine::Text* t = AddTimer.get())
        t->setText(countdownText(msToWaitA, static_cast<float>(msToWaitA - left)));
}

void AddReward::GiftA() {
    engine::PrefStore& store = profile::store(engine());
    {
        // The inner block ends the transaction before flush() below, so the flush comes after the
        // use is complete.
        engine::PrefStore::Transaction tx(store); // the use and what is left of its wait, together
        RewardClock::of(engine()).use(AdWait, msToWaitA);
    }
    if (engine::Button* b = chestButtonA.get()) b->interactable = false;
    if (engine::SceneObject* p = RewardpanelA.get()) p->setActive(true);
    store.flush();
}

void AddReward::OKa() {
    if (engine::SceneObject* p = RewardpanelA.get()) p->setActive(false);
}
