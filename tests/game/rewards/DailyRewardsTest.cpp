/*
 * Drives the daily rewards calendar through a scene whose network time is given to start(), and
 * checks entry states, panel texts, credited balances and the text saved in the preference store.
 * A second start() on the same fixture stands for a restart, because the store outlives it and
 * carries the calendar over. Tests set TimeManager::theCurrentTime to jump near a deadline, and
 * frames then move the clock on. The reward time is 08:00:00 unless the debug controls change it.
 * The last test feeds damaged texts to the parser and then to the whole calendar.
 */
#include "RewardsSceneSupport.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "rewards/Ember_RewardOnItem.h"
#include "rewards/Ember_RewardsManager.h"
#include "rewards/SavedCalendar.h"
#include "rewards/TimeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Quillory::Rewards::Ember_RewardOnItem;
using Quillory::Rewards::Ember_RewardsManager;
using Quillory::Rewards::SavedCalendar;
using Quillory::Rewards::State;
using Quillory::TimeMan::TimeManager;

// Gives a moment in March 2026; dividing by 1000.0 keeps the milliseconds, so 990 adds 0.99 s.
engine::DateTime at(int day, int h, int m, int s, int ms = 0) {
    return engine::DateTime::fromParts(2026, 3, day, h, m, s)->addSeconds(ms / 1000.0);
}

// Takes a snapshot by value: a later claim or frame does not change it, so call it again to see
// new states.
std::vector<State> states(const Ember_RewardsManager& m) {
    std::vector<State> out;
    for (auto* e : m.entries()) out.push_back(e->state);
    return out;
}

// A null object or one without a Text yields a marker string, so a wrong path fails the comparison
// instead of dereferencing null.
std::string text(const engine::SceneObject* o) {
    const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

int count(const engine::LogCapture& log, const std::string& line) {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}

class DailyRewards : public ::testing::Test {
protected:
    DailyRewards() : zone_("UTC"), scene(store) {}

    std::string status() const {
        return text(scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel/Window/Status"));
    }

    // Members are built in this order and destroyed in reverse: the zone is fixed and the log is
    // listening before the scene exists, and the store the scene refers to outlives it.
    ZoneGuard zone_;
    engine::LogCapture log;
    engine::PrefStore store = engine::PrefStore::inMemory();
    RewardsScene scene;
};

TEST_F(DailyRewards, AFirstStartBeforeTheRewardTimeOffersDayOne) {
    scene.start("2026-03-10T07:00:00+00:00");
    Ember_RewardsManager* m = scene.manager();
    ASSERT_NE(m, nullptr) << "the panel opens once the network time is known";
    const auto entries = m->entries();
    ASSERT_EQ(entries.size(), 8u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(text(entries[i]->object().findChild("Day")), "Day " + std::to_string(i + 1));
    const auto s = states(*m);
    EXPECT_EQ(s[0], State::AVAILABLE);
    EXPECT_EQ(std::count(s.begin(), s.end(), State::UNAVAILABLE), 7);
    const std::string saved = scene.saved();
    // The tail after the entries holds nextRewardDay 0, two flags and the deadline's day of the
    // month, 11. Each of the eight entries ends in its own bar, hence eight bars.
    EXPECT_TRUE(saved.ends_with("|~0~True~False~11")) << saved;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '|'), 8);
    EXPECT_EQ(entries[0]->reward.rewardName, "Welcome Coins") << "day 1 comes from the first pool";
    scene.frame();
    EXPECT_EQ(status(), "Your reward is ready to be claimed");
    // From 07:00 to the 08:00 reward time just under an hour is left after one frame; the rest of
    // the text depends on the frame length and is cut off.
    EXPECT_EQ(
        text(scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel/Window/TimeLeft")).substr(0, 5),
        "00:59");
    // Days 2 to 7 are six different mid-week items.
    std::vector<std::string> names;
    for (std::size_t i = 1; i < 7; ++i) names.push_back(entries[i]->reward.rewardName);
    std::sort(names.begin(), names.end());
    // std::unique finds only neighbouring duplicates, hence the sort; it returns the end just when
    // there are none.
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

// A reward whose data names no currency credits nothing and says so, rather than writing a key of its own.
TEST_F(DailyRewards, ARewardNamingNoCurrencyCreditsNothing) {
    scene.start("2026-03-10T07:00:00+00:00");
    Ember_RewardsManager* m = scene.manager();
    ASSERT_NE(m, nullptr);
    // Changes the key in the entry already built, so the drawn reward stays but points at
    // something that is not a balance.
    m->entries()[0]->reward.rewardKey = "HP";
    const int coins = profile::balance(store, profile::keys::Coins);
    TimeManager::theCurrentTime = at(10, 14, 0, 0);
    m->ClaimDailyReward();
    EXPECT_EQ(states(*m)[0], State::CLAIMED);
    EXPECT_FALSE(store.has("HP"));
    EXPECT_EQ(profile::balance(store, profile::keys::Coins), coins);
    EXPECT_EQ(count(log, "daily reward: \"HP\" is no currency; nothing credited"), 1);
}

TEST_F(DailyRewards, AFirstStartAfterTheRewardTimeDrawsAgainAtOnce) {
    scene.start("2026-03-10T14:00:00+00:00");
    ASSERT_NE(scene.manager(), nullptr);
    // 08:00 has passed at this first start, so the first draw counts as missed; its replacement is
    // claimable at once and the position stays at 0.
    EXPECT_EQ(count(log, "REWARD HAS BEEN LOST"), 1);
    EXPECT_TRUE(scene.saved().ends_with("~0~True~False~11")) << scene.saved();
    EXPECT_EQ(states(*scene.manager())[0], State::AVAILABLE);
}

TEST_F(DailyRewards, AClaimWaitsForTheNextDaysRewardTime) {
    scene.start("2026-03-10T07:00:00+00:00");
    Ember_RewardsManager* m = scene.manager();
    ASSERT_NE(m, nullptr);
    TimeManager::theCurrentTime = at(10, 14, 0, 0);
    scene.frame();
    EXPECT_EQ(status(), "Your reward is ready to be claimed")
        << "past its deadline it stays claimable while the game runs";
    const int coins = profile::balance(store, profile::keys::Coins);
    // The frame above moved the clock; setting it again makes the wait until 08:00 on the 11th
    // exactly 18 hours.
    TimeManager::theCurrentTime = at(10, 14, 0, 0);
    m->ClaimDailyReward();
    EXPECT_EQ(states(*m)[0], State::CLAIMED);
    EXPECT_EQ(profile::balance(store, profile::keys::Coins), coins + 500) << "the day's reward is credited";
    EXPECT_EQ(text(scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel/RewardPopup/Text")),
              "Got 500 Welcome Coins");
    EXPECT_TRUE(scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel/RewardPopup")->activeSelf());
    EXPECT_TRUE(m->entries()[0]->object().findChild("Claimed")->activeSelf());
    scene.frame(0.0004f); // under half a millisecond: the network time stays put
    EXPECT_EQ(status(), "Come back in 18:00:00 for your next reward");
    auto* claim = scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel/Window/Claim")
                      ->getComponent<engine::Button>();
    EXPECT_FALSE(claim->interactable) << "nothing to claim while waiting";
    EXPECT_TRUE(scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel/Window/Close")->activeSelf());
    // The claim moves nextRewardDay to 1 and flips both flags, while the deadline stays on the
    // 11th.
    EXPECT_TRUE(scene.saved().ends_with("~1~False~True~11")) << scene.saved();

    // Ten milliseconds before the deadline, so a single 20 ms frame crosses it. Clearing the log
    // makes the counts below start here.
    TimeManager::theCurrentTime = at(11, 7, 59, 59, 990);
    log.clear();
    scene.frame(0.02f);
    EXPECT_EQ(count(log, "TIME HasEnded"), 1);
    // The frame in which the time runs out only logs it; day 2 opens in the next one.
    EXPECT_EQ(states(*m)[1], State::UNAVAILABLE);
    scene.frame(0.02f);
    EXPECT_EQ(count(log, "TIME HasEnded"), 2);
    EXPECT_EQ(states(*m)[1], State::AVAILABLE) << "released one frame after the deadline";
    scene.frame(0.02f);
    EXPECT_TRUE(claim->interactable);
}

TEST_F(DailyRewards, TheWaitingMessageLeavesOutWholeDays) {
    scene.start("2026-03-10T07:00:00+00:00");
    // From 07:00 on the 10th to 08:00 on the 11th is 25 hours; the message drops the full day and
    // shows the one hour left over.
    scene.manager()->ClaimDailyReward();
    scene.frame(0.0004f); // under half a millisecond: the network time stays put
    EXPECT_EQ(status(), "Come back in 01:00:00 for your next reward");
}

TEST_F(DailyRewards, TheCalendarSurvivesARestart) {
    scene.start("2026-03-10T07:00:00+00:00");
    scene.manager()->ClaimDailyReward();
    const std::string firstWeek = scene.saved();
    // Back the next day after the reward time: the claimed day is still there and day 2 opens.
    scene.start("2026-03-11T09:00:00+00:00");
    Ember_RewardsManager* m = scene.manager();
    ASSERT_NE(m, nullptr);
    // Reduces a saved calendar to its reward names, since states and position change with a claim
    // while the names stay for the week.
    auto names = [](const std::string& t) {
        std::vector<std::string> out;
        const auto calendar = SavedCalendar::parse(t);
        if (calendar)
            for (const auto& e : calendar->entries) out.push_back(e.name);
        return out;
    };
    EXPECT_EQ(names(scene.saved()), names(firstWeek)) << "the same week";
    // A day opens one frame after its deadline is seen to have passed, so two frames are run.
    scene.frame();
    scene.frame();
    const auto s = states(*m);
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0], State::CLAIMED);
    EXPECT_EQ(s[1], State::AVAILABLE);
    EXPECT_EQ(count(log, "REWARD HAS BEEN LOST"), 0);
}

TEST_F(DailyRewards, ARestartBeforeTheDeadlineKeepsTheReward) {
    scene.start("2026-03-10T07:00:00+00:00");
    // 07:30 is still before the reward time, so this restart must not count the reward as missed.
    scene.start("2026-03-10T07:30:00+00:00");
    EXPECT_EQ(count(log, "REWARD HAS BEEN LOST"), 0);
    EXPECT_EQ(states(*scene.manager())[0], State::AVAILABLE);
}

TEST_F(DailyRewards, AMissedRewardIsLostAtTheNextStart) {
    scene.start("2026-03-10T07:00:00+00:00");
    log.clear();
    scene.start("2026-03-11T09:00:00+00:00");
    // The deadline, 08:00 on the 11th, passed an hour ago with day 1 unclaimed. The position stays
    // at 0 and the saved day moves from 11 to 12.
    EXPECT_EQ(count(log, "REWARD HAS BEEN LOST"), 1);
    EXPECT_EQ(states(*scene.manager())[0], State::AVAILABLE);
    EXPECT_TRUE(scene.saved().ends_with("~0~True~False~12")) << scene.saved();
}

TEST_F(DailyRewards, ClaimingTheEighthDayStartsANewWeek) {
    scene.start("2026-03-10T07:00:00+00:00");
    std::string saved = scene.saved();
    // Make it the last day, available.
    auto c = SavedCalendar::parse(saved);
    ASSERT_TRUE(c);
    // The seven earlier days get state 2 and the last state 1; nextRewardDay counts from zero, so
    // 7 is the eighth day.
    for (auto& e : c->entries) e.state = 2;
    c->entries[7].state = 1;
    c->nextRewardDay = 7;
    // With the deadline on the 11th, the start at 09:00 on the 10th comes before it and does not
    // cost the reward.
    c->theDay = 11;
    profile::set(store, profile::keys::WeeksRewardList, c->format());
    scene.start("2026-03-10T09:00:00+00:00");
    log.clear();
    scene.manager()->ClaimDailyReward();
    EXPECT_EQ(count(log, "GOT NEW REWARDS"), 1);
    scene.frame();
    const auto s = states(*scene.manager());
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0], State::AVAILABLE);
    EXPECT_EQ(std::count(s.begin(), s.end(), State::UNAVAILABLE), 7);
}

TEST_F(DailyRewards, ADayPastTheEndOfTheMonthIsTheFirstOfTheNext) {
    scene.start("2026-03-31T07:00:00+00:00");
    Ember_RewardsManager* m = scene.manager();
    m->ClaimDailyReward();
    EXPECT_EQ(m->_TheDay, 32);
    // The day is a plain number that may run past the month's end: March has 31 days, so 32 means
    // 1 April. Read in April, the same 32 must not be carried on into May.
    EXPECT_EQ(m->buildEndTime(at(31, 9, 0, 0)).toString(), "2026-04-01 08:00:00");
    const engine::DateTime april = *engine::DateTime::fromParts(2026, 4, 1, 7, 0, 0);
    EXPECT_EQ(m->buildEndTime(april).toString(), "2026-04-01 08:00:00") << "also once the month has changed";
    // 10 is a real day in May, so it stays in that month although the 28th is already past it.
    m->_TheDay = 10;
    EXPECT_EQ(m->buildEndTime(*engine::DateTime::fromParts(2026, 5, 28, 7, 0, 0)).toString(),
              "2026-05-10 08:00:00")
        << "a long absence: the deadline passed this month";
}

TEST_F(DailyRewards, AnUnreadableSavedCalendarIsLoggedOnceAndReplaced) {
    store.setInt(profile::keys::Coins.name(), 1234);
    store.setString("Other", "kept");
    // A word stands where nextRewardDay needs a number, which makes the text unreadable. The two
    // other keys are set to show that only the calendar is replaced.
    profile::set(store, profile::keys::WeeksRewardList, "Coin Pouch,750,2|~seven~True~False~3");
    scene.start("2026-03-10T07:00:00+00:00");
    ASSERT_NE(scene.manager(), nullptr);
    const auto lines = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& l) {
        return l.rfind("Daily rewards: the saved calendar does not read", 0) == 0;
    });
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(scene.manager()->entries().size(), 8u);
    EXPECT_TRUE(SavedCalendar::parse(scene.saved())) << "a good calendar was saved over it";
    EXPECT_EQ(profile::balance(store, profile::keys::Coins), 1234);
    EXPECT_EQ(store.getString("Other"), "kept");
}

TEST_F(DailyRewards, SavedEntriesMatchTheirConfiguredItemsByName) {
    // An unknown name is dropped and the next entry takes its day; the saved amount is not used.
    profile::set(store, profile::keys::WeeksRewardList,
                 "Welcome Coins,1,2|Nothing,5,0|Coin Sack,9,1|Grand Prize,25,0|~1~True~False~11");
    // The saved position 1 applies after the unknown entry is dropped, so it lands on Coin Sack,
    // the third item in the text.
    scene.start("2026-03-10T09:00:00+00:00");
    Ember_RewardsManager* m = scene.manager();
    const auto entries = m->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1]->reward.rewardName, "Coin Sack");
    EXPECT_EQ(text(entries[1]->object().findChild("Day")), "Day 2");
    EXPECT_EQ(text(entries[1]->object().findChild("Amount")), "1500");
    EXPECT_EQ(entries[1]->state, State::AVAILABLE);
}

TEST_F(DailyRewards, WithoutNetworkTimeTheCalendarNeverOpens) {
    const std::string saved = "Welcome Coins,500,2|Coin Sack,1500,1|~1~True~False~11";
    profile::set(store, profile::keys::WeeksRewardList, saved);
    scene.start(std::nullopt);
    for (int i = 0; i < 5; ++i) scene.frame();
    EXPECT_EQ(scene.manager(), nullptr);
    TimeManager::timeMan->OpenRewardsPanel(); // the menu's DAILY button
    scene.frame();
    EXPECT_EQ(scene.manager(), nullptr);
    // Shown by any other means, it hides again at once and leaves the saved calendar alone.
    engine::SceneObject* panel = scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel");
    // Activates the panel directly, without TimeManager; the panel itself has to notice the
    // missing time before it touches the saved text.
    panel->setActive(true);
    scene.frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(scene.saved(), saved);
}

TEST_F(DailyRewards, TheDailyButtonOpensTheCalendarAgainOnceTheTimeIsKnown) {
    scene.start("2026-03-10T07:00:00+00:00");
    engine::SceneObject* panel = scene.find("/UI/RewardPanels/DailyRewards/DailyRewardsPanel");
    ASSERT_TRUE(panel->activeSelf());
    // The eight entries must not be built again on reopening; a second set on top of the first
    // would give sixteen.
    panel->setActive(false);
    scene.frame();
    TimeManager::timeMan->OpenRewardsPanel();
    scene.frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(scene.manager()->entries().size(), 8u) << "the same calendar, not a second one";
}

TEST_F(DailyRewards, DebugControlsMoveTheDeadline) {
    scene.start("2026-03-10T07:00:00+00:00");
    Ember_RewardsManager* m = scene.manager();
    TimeManager* tm = TimeManager::timeMan.get();
    ASSERT_NE(tm, nullptr);
    // 07:30:57 is three seconds short of 07:31:00, where the debug control puts the reward time;
    // it also moves the day back by one.
    TimeManager::theCurrentTime = at(10, 7, 30, 57);
    const int day = m->_TheDay;
    m->DebugShowReset();
    EXPECT_EQ(m->_TheDay, day - 1);
    EXPECT_EQ(tm->rewardHour, 7);
    EXPECT_EQ(tm->rewardMinute, 31) << "from second 55 on, the next minute";
    EXPECT_EQ(tm->rewardSecond, 0);
    for (int i = 0; i < 30; ++i) scene.frame();
    EXPECT_TRUE(scene.saved().ends_with("~" + std::to_string(day - 1))) << scene.saved();
    m->ResetDebug();
    EXPECT_EQ(m->_TheDay, TimeManager::theCurrentTime.day());
    EXPECT_EQ(tm->rewardHour, 8);
    EXPECT_EQ(tm->rewardMinute, 0);
    EXPECT_EQ(tm->rewardSecond, 0);
    // Stores a balance first, so the key's absence afterwards can be put down to ResetPrefStore.
    store.setInt(profile::keys::Coins.name(), 5);
    m->ResetPrefStore();
    EXPECT_FALSE(profile::has(store, profile::keys::Coins));
}

// Mutated and random texts in the saved keys: never a crash, at most one line about each, other keys kept.
TEST(SavedRewardTexts, SurviveAnyText) {
    ZoneGuard zone("UTC");
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 gen(12345);
    const std::string good =
        "Welcome Coins,500,2|Coin Pouch,750,1|Red Gem,1,0|Coin Sack,1500,0|Diamond Pile,10,0|Skin Star,1,0|"
        "Red Gem Pair,2,0|Grand Prize,25,0|~1~True~False~11";
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow:
    // joined, \x01 and abc would be read as one character code.
    const std::string alphabet = "~|,0123456789-+TrueFalse \n\xff\x01"
                                 "abcZ";
    // Applies one to six random edits to a copy: erase up to four characters, insert one,
    // overwrite one, or copy a piece of up to eleven elsewhere. It stops at an empty string, since
    // a remainder by size zero is undefined.
    auto mutate = [&](std::string s) {
        const int edits = 1 + static_cast<int>(gen() % 6);
        for (int i = 0; i < edits && !s.empty(); ++i) {
            const std::size_t at = gen() % s.size();
            switch (gen() % 4) {
            case 0: s.erase(at, 1 + gen() % 4); break;
            case 1: s.insert(at, 1, alphabet[gen() % alphabet.size()]); break;
            case 2: s[at] = alphabet[gen() % alphabet.size()]; break;
            default: s.insert(at, s.substr(gen() % s.size(), gen() % 12)); break;
            }
        }
        return s;
    };
    for (int i = 0; i < 4000; ++i) {
        // Every fourth text is up to 63 random bytes instead of an edited calendar, which gives
        // 1000 of those and 3000 edited ones.
        std::string t = i % 4 == 3 ? std::string(gen() % 64, '\0') : mutate(good);
        if (i % 4 == 3)
            for (char& ch : t) ch = static_cast<char>(gen() % 256);
        // Rejecting a text is a valid result. An accepted one must hold a position from 0 to 7 and
        // survive being formatted and parsed again.
        if (auto c = SavedCalendar::parse(t)) {
            EXPECT_GE(c->nextRewardDay, 0);
            EXPECT_LE(c->nextRewardDay, 7);
            EXPECT_TRUE(SavedCalendar::parse(c->format())) << "what reads, writes back readable";
        }
        (void)engine::DateTime::parse(t);
    }
    // The whole calendar on a handful of them.
    for (int i = 0; i < 12; ++i) {
        // A new log for each text, so the limit of one line applies to each separately.
        engine::LogCapture log;
        engine::PrefStore store = engine::PrefStore::inMemory();
        store.setInt(profile::keys::Diamonds.name(), 77);
        const std::string t = mutate(good);
        profile::set(store, profile::keys::WeeksRewardList, t);
        profile::set(store, profile::keys::LastChestOpen, mutate("638000000000000000"));
        profile::set(store, profile::keys::LastAddOpen, mutate("638000000000000000"));
        RewardsScene scene(store);
        scene.start("2026-03-10T07:00:00+00:00");
        for (int f = 0; f < 3; ++f) scene.frame();
        // The calendar has to open whatever the saved text holds, since the network time is known.
        ASSERT_NE(scene.manager(), nullptr) << t;
        EXPECT_LE(scene.manager()->entries().size(), 16u);
        EXPECT_LE(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const std::string& l) { return l.rfind("Daily rewards:", 0) == 0; }),
                  1);
        EXPECT_EQ(profile::balance(store, profile::keys::Diamonds), 77);
    }
}

} // namespace
