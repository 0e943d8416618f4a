/*
 * Runs the reward chest: while the wait lasts it shows a countdown, then it enables the button,
 * and a press grants one random prize and starts the wait again. It keeps no time of its own;
 * RewardClock answers how much of the wait is left. The button's interactable flag doubles as the
 * memory that the chest is ready, so start, update and Gift must keep it in step with the clock.
 */
#include "rewards/TimedReward.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/Reflector.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/NotificationManager.h"
#include "rewards/RandomPrize.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardMessages.h"
#include "rewards/TickText.h"

namespace {

// The check, the countdown and the restart must all use this one wait, or they would speak of
// different ones.
const TimedWait ChestWait{profile::keys::LastChestOpen, profile::keys::ChestWait,
                          "Chest: the saved opening time does not read; the chest counts as never opened"};

void setActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* p = o.get()) p->setActive(active);
}

} // namespace

void TimedReward::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("msToWait", msToWait).help("Milliseconds between two chest openings");
    r.field("chestButton", chestButton).help("Opens the chest, interactable while it is ready");
    r.field("Rewardpanel", Rewardpanel).help("The prize pop-up");
    r.field("Coinz", Coinz).help("Shown when the prize is 2500 coins");
    r.field("RDS", RDS).help("Shown when the prize is 5 red diamonds");
    r.field("Diamondz", Diamondz).help("Shown when the prize is 50 diamonds");
    r.field("Image1", Image1).help("Shown while the chest is ready");
    r.field("ChestTimer", ChestTimer).help("Shows the time left until the chest opens again");
    r.method(msgs::Gift, &TimedReward::Gift);
    r.method(msgs::OK, &TimedReward::OK);
    r.method(msgs::SendNotification48h, &TimedReward::SendNotification48h);
}

// With exactly 0 ms left the chest is not ready yet.
bool TimedReward::IsChestReady() const { return RewardClock::of(engine()).over(ChestWait, msToWait); }

void TimedReward::start() {
    engine::Services::of(engine()).notifications().registerChannel(NotificationManager::reminderChannel());
    const bool ready = IsChestReady();
    // Set both ways here, whatever the scene holds, because update only ever turns the button on.
    if (engine::Button* b = chestButton.get()) b->interactable = ready;
    setActive(Image1, ready);
}

void TimedReward::update() {
    engine::Button* b = chestButton.get();
    // Once the button is on, the clock is not asked again. Without a button the clock is asked
    // every frame and the countdown still works.
    const bool ready = (b && b->interactable) || IsChestReady();
    // countdownText wants the time elapsed, so what is left is taken from the whole: a wait of
    // 3,600,000 ms with 600,000 left gives 3,000,000 elapsed and shows "0:10:00".
    if (engine::Text* t = ChestTimer.get())
        t->setText(
            ready ? ""
                  : countdownText(msToWait, static_cast<float>(msToWait - RewardClock::of(engine()).msLeft(
                                                                              ChestWait, msToWait))));
    if (!b || b->interactable) return;
    if (ready) {
        b->interactable = true;
        setActive(Image1, true);
    }
}

void TimedReward::Gift() {
    engine::PrefStore& store = profile::store(engine());
    if (!IsChestReady()) return; // a second press in the same frame, or a call from anywhere but the button
    {
        // The opening and its prize are saved together.
        engine::PrefStore::Transaction tx(store);
        RewardClock::of(engine()).use(ChestWait, msToWait);
        // Each row ties the picture to show to a profile key and an amount; the help texts in
        // reflect name the same amounts and must change with them.
        grantRandomPrize(engine(), {{{Coinz.get(), profile::keys::Coins, 2500},
                                     {RDS.get(), profile::keys::RedDiamonds, 5},
                                     {Diamondz.get(), profile::keys::Diamonds, 50}}});
    }
    // update takes an interactable button for a ready chest, so leaving it on would keep the
    // countdown blank.
    if (engine::Button* b = chestButton.get()) b->interactable = false;
    setActive(Image1, false);
    setActive(Rewardpanel, true);
    // The transaction has ended with its block, so the flush comes after both the new wait and the
    // prize are in the store.
    store.flush();
    SendNotification48h();
}

void TimedReward::OK() { setActive(Rewardpanel, false); }

void TimedReward::SendNotification48h() {
    NotificationManager::schedule(engine(), "We have a special reward for you! <3",
                                  "Come back and claim your prize!!!", 24.0 * 3600.0);
}
