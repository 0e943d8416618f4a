/*
 * Tests the chest (TimedReward), the ad reward (AddReward), the reminders and the text helpers
 * behind them on a clock that moves only when told to. The usual path is build(), set the waits,
 * run a frame, open a reward, move the clock, run another frame and look at the buttons. The last
 * use is kept in the store as text, so restarts and damaged saves are played by writing that text
 * directly. Opening the chest also schedules a notification, which a recording service keeps for
 * inspection.
 */
#include "RewardsSceneSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/AddReward.h"
#include "rewards/NotificationManager.h"
#include "rewards/TickText.h"
#include "rewards/TimedReward.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace keys = profile::keys;

// A chest and an ad-reward button on a clock the test sets (device local time, UTC here).
class TimedRewards : public ::testing::Test {
protected:
    TimedRewards() : zone_("UTC") {}

    // Tests that need a saved state write it before this call, and the waits are set after it but
    // before the first frame. It may run more than once in a test: it then replaces the scene,
    // puts in a new clock back at 10:00 and points the members at the new objects, so pointers
    // taken earlier must not be used.
    void build() {
        engine.setPrefs(&store);
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu"));
        auto& services = engine::Services::of(engine);
        clock = &services.setClock(std::make_unique<engine::ManualClock>());
        clock->set(*engine::DateTime::fromParts(2026, 5, 4, 10, 0, 0, engine::DateTimeKind::Utc));
        notifications = &services.setNotifications(std::make_unique<engine::RecordingNotifications>());
        engine::Scene& s = engine.activeScene();
        // Objects that a component is expected to show are created inactive, so their being active
        // later is its doing.
        auto object = [&](const char* name, bool active = true) {
            engine::SceneObject& o = s.createObject(name);
            o.setActive(active);
            return &o;
        };
        chestButton = &object("Chest")->addComponent<engine::Button>();
        ready = object("Ready", false);
        panel = object("Panel", false);
        coins = object("Coins", false);
        rds = object("RDS", false);
        diamonds = object("Diamonds", false);
        adButton = &object("AdButton")->addComponent<engine::Button>();
        timerHolder = object("TimerHolder", false);
        adTimer = &object("AdTimer")->addComponent<engine::Text>();
        adPanel = object("AdPanel", false);
        engine::SceneObject& holder = s.createObject("Rewards");
        chest = &holder.addComponent<TimedReward>();
        chest->chestButton = chestButton;
        chest->Image1 = ready;
        chest->Rewardpanel = panel;
        chest->Coinz = coins;
        chest->RDS = rds;
        chest->Diamondz = diamonds;
        ad = &holder.addComponent<AddReward>();
        ad->chestButtonA = adButton;
        ad->TimerAdd = timerHolder;
        ad->AddTimer = adTimer;
        ad->RewardpanelA = adPanel;
    }
    void frame() { engine.frame(0.02f); }
    // This stands for time that really passes. Calling clock->set instead moves only the date the
    // device shows, and the tests rely on that difference.
    void advanceMs(std::int64_t ms) {
        clock->advance(engine::TimeSpan(ms * engine::TimeSpan::TicksPerMillisecond));
    }

    // The engine comes after the zone, log and store, so it is destroyed before them and never
    // outlives the store it points to.
    ZoneGuard zone_;
    engine::LogCapture log;
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;
    engine::ManualClock* clock = nullptr;
    engine::RecordingNotifications* notifications = nullptr;
    engine::Button *chestButton = nullptr, *adButton = nullptr;
    engine::SceneObject *ready = nullptr, *panel = nullptr, *coins = nullptr, *rds = nullptr,
                        *diamonds = nullptr;
    engine::SceneObject *timerHolder = nullptr, *adPanel = nullptr;
    engine::Text* adTimer = nullptr;
    TimedReward* chest = nullptr;
    AddReward* ad = nullptr;
};

TEST_F(TimedRewards, NeverUsedBothAreReadyAndTheChestRegistersTheReminderChannel) {
    build();
    frame();
    EXPECT_TRUE(chestButton->interactable);
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_TRUE(adButton->interactable);
    EXPECT_FALSE(timerHolder->activeSelf());
    ASSERT_EQ(notifications->channels.size(), 1u);
    EXPECT_EQ(notifications->channels[0].id, "notif1");
    EXPECT_EQ(notifications->channels[0].name, "playreminder");
    EXPECT_EQ(notifications->channels[0].description, "Reminder");
    EXPECT_EQ(notifications->channels[0].importance, engine::NotificationImportance::High);
}

TEST_F(TimedRewards, OpeningTheChestGrantsOnePrizeAndWaits) {
    build();
    // The field is a float, but 14,400,000 is below 2^24 (16,777,216) and so is held exactly; the
    // check to the millisecond further down depends on that.
    chest->msToWait = 4 * 3600 * 1000.0f;
    frame();
    chest->Gift();
    // The last use is saved as UTC ticks with a Z at the end. The clock has not moved since
    // Gift(), so the text can be compared exactly.
    EXPECT_EQ(store.getString(keys::LastChestOpen.name()), std::to_string(clock->utcNow().ticks()) + "Z");
    EXPECT_FALSE(chestButton->interactable);
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    // The prize is drawn at random, so the test accepts any of the three but only one: each
    // comparison counts as 0 or 1 and the sum has to be 1.
    const int granted = (profile::balance(store, keys::Coins) == 2500) +
                        (profile::balance(store, keys::RedDiamonds) == 5) +
                        (profile::balance(store, keys::Diamonds) == 50);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(coins->activeSelf() + rds->activeSelf() + diamonds->activeSelf(), 1);
    ASSERT_EQ(notifications->sent.size(), 1u);
    const engine::LocalNotification& n = notifications->sent[0];
    EXPECT_EQ(n.title, "We have a special reward for you! <3");
    EXPECT_EQ(n.text, "Come back and claim your prize!!!");
    EXPECT_EQ(n.fireTime.toString(), "2026-05-05 10:00:00") << "24 hours later, device local time";
    EXPECT_EQ(n.largeIcon, "icon_0");
    EXPECT_EQ(n.channelId, "notif1");
    chest->OK();
    EXPECT_FALSE(panel->activeSelf());

    advanceMs(4 * 3600 * 1000);
    frame();
    EXPECT_FALSE(chestButton->interactable) << "exactly the waiting period is not yet enough";
    advanceMs(1);
    frame();
    EXPECT_TRUE(chestButton->interactable);
    EXPECT_TRUE(ready->activeSelf());
}

TEST_F(TimedRewards, TheWaitSurvivesARestartAndAClockSetBackNeverShortensIt) {
    // This saved text has no Z, so it is read as device local time, which is UTC here. It lies one
    // second before the 10:00:00 of build(), leaving 4000 ms of the 5000; after 4001 more the
    // elapsed 5001 ms exceeds the wait.
    store.setString(keys::LastChestOpen.name(),
                    std::to_string(engine::DateTime::fromParts(2026, 5, 4, 9, 59, 59)->ticks()));
    build();
    chest->msToWait = 5000;
    frame();
    EXPECT_FALSE(chestButton->interactable);
    advanceMs(4001);
    frame();
    EXPECT_TRUE(chestButton->interactable);

    profile::set(store, keys::LastChestOpen,
                 std::to_string(engine::DateTime::fromParts(2027, 1, 1, 0, 0, 0)->ticks()));
    // A new component meets the changed save as it would after a restart. Its first frame replaces
    // the future date with the present time, and the wait counts from there: 4900 ms is too short,
    // 4900 + 200 = 5100 is enough.
    TimedReward& later = engine.activeScene().createObject("Later").addComponent<TimedReward>();
    later.msToWait = 5000;
    frame();
    EXPECT_FALSE(later.IsChestReady()) << "a last opening in the future: the whole wait again from now";
    EXPECT_EQ(store.getString(keys::LastChestOpen.name()), std::to_string(clock->utcNow().ticks()) + "Z");
    advanceMs(4900);
    EXPECT_FALSE(later.IsChestReady());
    advanceMs(200);
    EXPECT_TRUE(later.IsChestReady());
}

// The chest opened in one zone waits its four hours in any other: the wait is on UTC.
TEST_F(TimedRewards, MovingTheZoneMovesNoWait) {
    // The signs in these zone names are reversed: Etc/GMT+12 is UTC-12 and Etc/GMT-14 is UTC+14.
    // Going from one to the other moves local time on by 26 hours, far more than the four-hour
    // wait, so a wait kept in local time would end at once.
    for (const char* zone : {"Etc/GMT+12", "Etc/GMT-14", "UTC"}) {
        SCOPED_TRACE(zone);
        // Without the wipe, the chest opened in the previous round would still be waiting when
        // build() sets the clock back to 10:00.
        store.deleteAll();
        {
            ZoneGuard west("Etc/GMT+12");
            build();
            chest->msToWait = 4 * 3600 * 1000.0f;
            frame();
            chest->Gift();
            // Which currency was paid is random, so only a sum above zero is asked for. It shows
            // that the chest did open, without which the rest would prove nothing.
            EXPECT_EQ(store.getInt(keys::Coins.name()) + store.getInt(keys::RedDiamonds.name()) +
                              store.getInt(keys::Diamonds.name()) >
                          0,
                      true);
        }
        const std::string opened = store.getString(keys::LastChestOpen.name());
        // The first guard ended with the block above, so the two zone changes do not overlap.
        ZoneGuard moved(zone);
        TimedReward& again = engine.activeScene().createObject("Again").addComponent<TimedReward>();
        again.msToWait = 4 * 3600 * 1000.0f;
        frame();
        EXPECT_FALSE(again.IsChestReady());
        again.Gift();
        EXPECT_EQ(store.getString(keys::LastChestOpen.name()), opened)
            << "a chest that is not ready does not open";
        advanceMs(4 * 3600 * 1000 + 1);
        EXPECT_TRUE(again.IsChestReady());
    }
}

// On a profile that has known the network's time, moving the device clock on opens neither the chest nor the
// ad reward (the menu's FREE GEM among them): only time that passes does.
TEST_F(TimedRewards, TheClockMovedOnOpensNothingOnceNetworkTimeWasKnown) {
    // With this flag set the device clock is no longer believed across a jump; it has to be in the
    // store before the components start.
    profile::set(store, keys::NetworkTimeSeen, 1);
    build();
    chest->msToWait = 4 * 3600 * 1000.0f;
    ad->msToWaitA = 30 * 60 * 1000.0f;
    frame();
    chest->Gift();
    ad->GiftA();
    // Adds up the three currencies the chest can pay. It is read once after both rewards were
    // taken, so any later payment changes the sum whichever currency it is in.
    auto held = [&] {
        return profile::balance(store, keys::Coins) + profile::balance(store, keys::Diamonds) +
               profile::balance(store, keys::RedDiamonds);
    };
    const int prize = held();
    // The date jumps by a day while no time passes, so both waits must remain whole.
    clock->set(clock->utcNow().addDays(1));
    frame();
    EXPECT_FALSE(chestButton->interactable);
    EXPECT_FALSE(adButton->interactable);
    chest->Gift();
    EXPECT_EQ(held(), prize) << "the chest gives nothing before its time";
    EXPECT_EQ(adTimer->text(), "0:30:00") << "the whole wait still to go";
    advanceMs(30 * 60 * 1000 + 1);
    frame();
    EXPECT_TRUE(adButton->interactable);
    EXPECT_FALSE(chestButton->interactable);
    // Together with the 30 minutes and 1 ms above this makes 4 hours and 1 ms, just past the
    // chest's wait.
    advanceMs(3 * 3600 * 1000 + 30 * 60 * 1000);
    frame();
    EXPECT_TRUE(chestButton->interactable);
}

TEST_F(TimedRewards, AnUnreadableSavedTimeIsLoggedOnceAndCountsAsNever) {
    profile::set(store, keys::LastChestOpen, "12x");
    profile::set(store, keys::LastAddOpen, "-5");
    store.setInt(keys::Coins.name(), 42);
    build();
    frame();
    frame();
    EXPECT_TRUE(chestButton->interactable);
    EXPECT_TRUE(adButton->interactable);
    // One line for each of the two unreadable keys, although two frames ran. The coins stay at 42,
    // so a damaged time costs the player nothing else.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(profile::balance(store, keys::Coins), 42);
}

TEST_F(TimedRewards, TheAdRewardCountsDown) {
    build();
    ad->msToWaitA = 4 * 3600 * 1000.0f;
    frame();
    ad->GiftA();
    EXPECT_EQ(store.getString(keys::LastAddOpen.name()), std::to_string(clock->utcNow().ticks()) + "Z");
    EXPECT_TRUE(adPanel->activeSelf());
    EXPECT_FALSE(adButton->interactable);
    advanceMs(1000);
    frame();
    EXPECT_TRUE(timerHolder->activeSelf());
    EXPECT_EQ(adTimer->text(), "3:59:59");
    ad->OKa();
    EXPECT_FALSE(adPanel->activeSelf());
    // With the second that has already passed this makes 4 hours and 1 second, past the wait.
    advanceMs(4 * 3600 * 1000);
    frame();
    EXPECT_TRUE(adButton->interactable);
    EXPECT_EQ(adTimer->text(), " ");
    // The frame that ends the wait blanks the text, and the holder is hidden by the one after it,
    // so a second frame is needed here.
    frame();
    EXPECT_FALSE(timerHolder->activeSelf());
}

TEST(CountdownText, FormatsHoursMinutesAndRoundedSeconds) {
    struct Case {
        float waitMs, elapsedMs;
        const char* text;
    };
    // The remaining time is split into hours and minutes first and only the seconds are rounded:
    // 3725400 ms is 1 h, 2 min and 5.4 s, shown as 05, while 119600 ms is 1 min and 59.6 s, shown
    // as 60. One remaining millisecond (5000 - 4999) rounds to 0.
    for (const Case c :
         {Case{3725400, 0, "1:02:05"}, Case{14400000, 1000, "3:59:59"}, Case{119600, 0, "0:01:60"},
          Case{5000, 4999, "0:00:00"}, Case{36000000, 0, "10:00:00"}})
        EXPECT_EQ(countdownText(c.waitMs, c.elapsedMs), c.text) << c.waitMs;
}

TEST(TickText, ReadsOnlyUnsignedDecimals) {
    EXPECT_EQ(parseTickText("638000000000000000"), 638000000000000000u);
    EXPECT_EQ(parseTickText("0"), 0u);
    // Spaces, signs, prefixes, exponents and trailing letters are refused outright instead of
    // being read up to the first odd character. The long row of nines has only digits but does not
    // fit in 64 bits.
    for (const char* bad : {"", " 1", "1 ", "-1", "+1", "0x10", "1e9", "99999999999999999999999", "12abc"})
        EXPECT_FALSE(parseTickText(bad)) << bad;
    EXPECT_EQ(readLastUse("638000000000000000Z"), 638000000000000000);
    // Writing and reading must agree, so 5 has to come back from its own saved text.
    EXPECT_EQ(readLastUse(lastUseText(5)), 5);
    // The last value has the right form, but its number is above 9223372036854775807, the largest
    // a signed 64-bit integer holds.
    for (const char* bad : {"", "Z", "12x", "-5", "9999999999999999999Z"})
        EXPECT_FALSE(readLastUse(bad)) << bad;
}

TEST(Reminders, EachCallSchedulesOneMoreFromTheDeviceClock) {
    ZoneGuard zone("UTC");
    engine::Engine engine;
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu"));
    auto& services = engine::Services::of(engine);
    auto& clock = services.setClock(std::make_unique<engine::ManualClock>());
    auto& sent = services.setNotifications(std::make_unique<engine::RecordingNotifications>());
    clock.set(*engine::DateTime::fromParts(2026, 1, 2, 3, 4, 5));
    auto& manager = engine.activeScene().createObject("Notifications").addComponent<NotificationManager>();
    engine.frame(0.02f);
    EXPECT_EQ(sent.channels.size(), 1u);
    // The first call is made at 03:04:05 and fires at 03:04:25, 20 seconds on. The same call three
    // seconds later gives 03:04:28 as a second entry and leaves the first in place.
    manager.SendNotification7d();
    clock.advance(engine::TimeSpan(3 * engine::TimeSpan::TicksPerSecond));
    manager.SendNotification7d();
    manager.SendNotification5h();
    manager.SendNotification24h();
    manager.SendNotification48h();
    ASSERT_EQ(sent.sent.size(), 5u);
    EXPECT_EQ(sent.sent[0].fireTime.toString(), "2026-01-02 03:04:25");
    EXPECT_EQ(sent.sent[1].fireTime.toString(), "2026-01-02 03:04:28");
    EXPECT_EQ(sent.sent[0].title, "We miss you </3");
    EXPECT_EQ(sent.sent[0].text, "Legendary skills are still waiting to be unlocked!");
    struct Expect {
        const char* title;
        const char* text;
        const char* at;
    };
    // These three were all scheduled at 03:04:08, so they fire 5, 10 and 15 seconds later.
    const Expect rest[] = {
        {"We have a prize for you", "Claim your special reward now!!!", "2026-01-02 03:04:13"},
        {"Fight On!", "A special gift is waiting for you! <3", "2026-01-02 03:04:18"},
        {"Come back and join the fight!", "5 minutes left to get your reward!", "2026-01-02 03:04:23"},
    };
    for (int i = 0; i < 3; ++i) {
        // Entries 0 and 1 are the two SendNotification7d calls, so the others start at index 2.
        EXPECT_EQ(sent.sent[2 + i].title, rest[i].title);
        EXPECT_EQ(sent.sent[2 + i].text, rest[i].text);
        EXPECT_EQ(sent.sent[2 + i].fireTime.toString(), rest[i].at);
        EXPECT_EQ(sent.sent[2 + i].channelId, "notif1");
    }
}

} // namespace
