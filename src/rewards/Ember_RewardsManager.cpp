/*
 * Runs an eight-day reward calendar against network time. begin() restores the saved week or draws
 * a new one once the time is known; from then on update() rebuilds the deadline each frame and
 * TimeCheck() either counts down or opens the next entry, which ClaimDailyReward() pays out. The
 * entry objects under rewardsParent hold each day's reward and state, and their order is the order
 * of the days. Together with _TheDay, _nextRewardDay and the two flags they form the state that
 * SaveWeeksRewardList() stores. The deadline is not stored but derived from _TheDay.
 */
#include "rewards/Ember_RewardsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/Ember_RewardsList.h"
#include "rewards/RewardMessages.h"
#include "rewards/SavedCalendar.h"
#include "rewards/TimeManager.h"

#include <algorithm>
#include <cstdio>

namespace Quillory::Rewards {
namespace {

using TimeMan::TimeManager;

// A claimed day's reward credits the currency its data names; an empty name credits nothing, and a name that
// is no currency is said once in the log rather than written as a key of its own.
void credit(engine::PrefStore& store, const Ember_RewardsItem& reward) {
    if (reward.rewardKey.empty()) return;
    if (const profile::BalanceKey* key = profile::keys::balanceNamed(reward.rewardKey))
        profile::addBalance(store, *key, reward.rewardAmount);
    else
        engine::Log::line("daily reward: \"" + reward.rewardKey + "\" is no currency; nothing credited");
}

// Counts from 0. A missing object or too short a child list gives null, so callers can skip a part
// that the layout lacks.
engine::SceneObject* childAt(const engine::SceneObject* o, std::size_t index) {
    if (!o) return nullptr;
    const auto& children = o->transform().children();
    return index < children.size() ? &children[index]->object() : nullptr;
}

template <class T>
T* childComponent(const engine::SceneObject* o, std::size_t index) {
    engine::SceneObject* c = childAt(o, index);
    return c ? c->getComponent<T>() : nullptr;
}

// Compares names alone, because the name is what identifies a reward across the pools.
bool holds(const std::vector<Ember_RewardsItem>& list, const Ember_RewardsItem& item) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ember_RewardsItem& i) { return i.rewardName == item.rewardName; });
}

std::string hms(const engine::TimeSpan& span) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", span.hours(), span.minutes(), span.seconds());
    return buf;
}

} // namespace

// _TheDay, _nextRewardDay and _isAvailable get new values as soon as begin() loads or draws a
// week, so values set through reflection last only until then.
void Ember_RewardsManager::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("useFirstAndLastDays", useFirstAndLastDays).help("Days 1 and 8 draw from pools of their own");
    r.field("rewardsTemplate", rewardsTemplate).help("Template of one calendar entry");
    r.field("rewardsParent", rewardsParent).help("Where the entries are made");
    r.field("rewardPanel", rewardPanel).help("The claim pop-up");
    r.field("rewardsList", rewardsList).help("The reward pools");
    r.field("_thisWeeksrewards", _thisWeeksrewards).help("The rewards drawn for this week");
    r.field("UNAVAILABLE_Color", UNAVAILABLE_Color).help("Background of a day not yet due");
    r.field("AVAILABLE_Color", AVAILABLE_Color).help("Background of the day that can be claimed");
    r.field("CLAIMED_Color", CLAIMED_Color).help("Background of a claimed day");
    r.field("_TheDay", _TheDay).help("Day of the month the calendar counts from");
    r.field("_nextRewardDay", _nextRewardDay).help("Index of the next day to claim");
    r.field("CountDownUI", CountDownUI).help("Shows the wait or that a reward is ready");
    r.field("timeLeft", timeLeft).help("Shows the time left until the next reward");
    r.field("closeBTN", closeBTN).help("The panel's close button, hidden while a reward can be claimed");
    r.field("_isAvailable", _isAvailable).help("A reward can be claimed now");
    r.field("_isClaimed", _isClaimed).help("Today's reward is claimed");
    r.field("claimButton", claimButton).help("Interactable only while a reward is available");
    r.method(msgs::ClaimDailyReward, &Ember_RewardsManager::ClaimDailyReward);
    r.method(msgs::ResetDailyRewards, &Ember_RewardsManager::ResetDailyRewards);
    r.method(msgs::DebugNextDay, &Ember_RewardsManager::DebugNextDay);
    r.method(msgs::DebugRewardAvailable, &Ember_RewardsManager::DebugRewardAvailable);
    r.method(msgs::DebugShowReset, &Ember_RewardsManager::DebugShowReset);
    r.method(msgs::ResetDebug, &Ember_RewardsManager::ResetDebug);
    r.method(msgs::ResetPrefStore, &Ember_RewardsManager::ResetPrefStore);
}

// _TheDay is a bare day of the month, so the month has to be worked out: the day is tried in the
// previous, current and next month, and the latest result no more than two days ahead wins. With
// _TheDay at 32 on 31 January the candidates are 1 January, 1 February and early March, and 1
// February is taken.
engine::DateTime Ember_RewardsManager::buildEndTime(const engine::DateTime& now) const {
    int h = 8, m = 0, s = 0;
    if (TimeManager* tm = TimeManager::timeMan.get()) {
        h = tm->rewardHour;
        m = tm->rewardMinute;
        s = tm->rewardSecond;
    }
    // Settings out of range are pulled to the nearest valid value, so an hour of 24 counts as 23.
    const engine::TimeSpan timeOfDay(std::clamp(h, 0, 23) * engine::TimeSpan::TicksPerHour +
                                     std::clamp(m, 0, 59) * engine::TimeSpan::TicksPerMinute +
                                     std::clamp(s, 0, 59) * engine::TimeSpan::TicksPerSecond);
    const engine::DateTime limit = now.addDays(2);
    engine::DateTime best;
    bool found = false;
    for (int delta = -1; delta <= 1; ++delta) {
        int year = now.year(), month = now.month() + delta;
        // In January the previous month is December of the year before; the next line does the
        // same for January after December.
        if (month < 1) month += 12, --year;
        if (month > 12) month -= 12, ++year;
        const auto first = engine::DateTime::fromParts(year, month, 1, 0, 0, 0, engine::DateTimeKind::Local);
        if (!first) continue;
        // Counting on from the first of the month lets _TheDay run past the month's end, as it
        // does when 1 is added on the last day.
        const engine::DateTime candidate = first->addDays(_TheDay - 1).add(timeOfDay);
        if (candidate > limit) continue;
        if (!found || candidate > best) best = candidate;
        found = true;
    }
    // Without a usable candidate the deadline is the current time, which TimeCheck() treats as
    // reached.
    return found ? best : now;
}

// Children without the entry component are passed over, so an index into the result counts
// entries, not children.
std::vector<Ember_RewardOnItem*> Ember_RewardsManager::entries() const {
    std::vector<Ember_RewardOnItem*> out;
    if (engine::SceneObject* parent = rewardsParent.get())
        for (engine::Transform* child : parent->transform().children())
            if (auto* item = child->object().getComponent<Ember_RewardOnItem>()) out.push_back(item);
    return out;
}

void Ember_RewardsManager::awake() {
    rewardsManager = this;
    begin();
}

void Ember_RewardsManager::onEnable() { begin(); }

// Reached from both awake() and onEnable(); begun_ lets the work happen once. While the network
// time is unknown the object switches itself off with begun_ still false, so enabling it later
// tries again.
void Ember_RewardsManager::begin() {
    if (begun_) return;
    if (!TimeManager::networkTimeKnown()) {
        object().setActive(false);
        return;
    }
    begun_ = true;
    CheckIfRewardsListExists();
    endTime = buildEndTime(TimeManager::theCurrentTime);
    engine::Log::line("endTime: " + endTime.toString());
    // A reward left open past its deadline costs the week. Opened on the 15th, it is saved with
    // day 16; a start on the 16th at 09:00 with a reward time of 08:00 finds it expired and draws
    // anew.
    if (TimeManager::theCurrentTime > endTime && _isAvailable) ResetDailyRewards();
}

void Ember_RewardsManager::update() {
    if (!begun_) return;
    // Rebuilt every frame, so methods that change _TheDay or the reward time need not recompute
    // the deadline themselves.
    endTime = buildEndTime(TimeManager::theCurrentTime);
    TimeCheck(TimeManager::theCurrentTime);
    if (engine::Button* b = claimButton.get()) b->interactable = _isAvailable;
}

void Ember_RewardsManager::hideClose() {
    if (engine::SceneObject* c = closeBTN.get()) c->setActive(false);
}

void Ember_RewardsManager::TimeCheck(const engine::DateTime& time) {
    if (time < endTime) {
        const engine::TimeSpan span = endTime - time;
        // After a claim the deadline is the moment the next reward opens; while a reward is open
        // it is the moment that reward runs out.
        if (!_isAvailable) {
            if (engine::Text* t = CountDownUI.get())
                t->setText("Come back in " + hms(span) + " for your next reward");
            if (engine::SceneObject* c = closeBTN.get()) c->setActive(true);
            return;
        }
        if (engine::Text* t = timeLeft.get()) t->setText(hms(span));
        const engine::TimeSpan compare =
            span.milliseconds() >= 990
                ? engine::TimeSpan(span.days() * engine::TimeSpan::TicksPerDay +
                                   span.milliseconds() * engine::TimeSpan::TicksPerMillisecond)
                : engine::TimeSpan();
        if (span == compare) ResetDailyRewards();
        hideClose();
        if (engine::Text* t = CountDownUI.get()) t->setText("Your reward is ready to be claimed");
        return;
    }
    if (_isAvailable) {
        if (engine::Text* t = CountDownUI.get()) t->setText("Your reward is ready to be claimed");
        return;
    }
    engine::Log::line("TIME HasEnded");
    // Opening the next day takes two passes: the first one past the deadline only clears the
    // claimed flag, and the following one falls through to Item_isAvailable().
    if (_isClaimed) {
        _isClaimed = false;
        return;
    }
    Item_isAvailable();
}

void Ember_RewardsManager::CheckIfRewardsListExists() {
    engine::PrefStore& store = profile::store(engine());
    const std::string text = profile::get(store, profile::keys::WeeksRewardList);
    // A first week is dated from today, as a week drawn after a loss is: the deadline saved with it is then
    // a real day and a restart the same morning does not lose the reward.
    if (text.empty()) {
        // Must be set before the draw, which ends in Item_isAvailable(): that adds 1 and saves, so
        // a week drawn on the 14th is stored with day 15.
        _TheDay = TimeManager::theCurrentTime.day();
        GetNewWeeksRewards();
        return;
    }
    std::string why;
    const auto saved = SavedCalendar::parse(text, &why);
    if (!saved) {
        engine::Log::line("Daily rewards: the saved calendar does not read (" + why +
                          "); a new week is drawn");
        _TheDay = TimeManager::theCurrentTime.day();
        GetNewWeeksRewards();
        return;
    }
    // Stays empty after a restore; the entries made below carry the rewards from then on.
    _thisWeeksrewards.clear();
    _nextRewardDay = saved->nextRewardDay;
    _isAvailable = saved->isAvailable;
    _isClaimed = saved->isClaimed;
    _TheDay = saved->theDay;
    Ember_RewardsList* pools = rewardsList.get();
    int day = 1;
    for (const SavedCalendar::Entry& e : saved->entries) {
        if (!pools) break;
        auto search = [&](const std::vector<Ember_RewardsItem>& pool) {
            // Each match makes one entry and takes the next day number, which is why names must be
            // unique across the pools. Image and amount come from the pool item, not from the
            // save, so a changed amount applies to a week already running.
            for (const Ember_RewardsItem& item : pool)
                if (item.rewardName == e.name) InstantiateSavedRewards(item, std::to_string(e.state), day++);
        };
        search(pools->firstDayOrAllRewards);
        if (useFirstAndLastDays) {
            search(pools->midWeekRewards);
            search(pools->lastDayRewards);
        }
    }
}

std::vector<Ember_RewardsItem> Ember_RewardsManager::GetAllRewards() const {
    std::vector<Ember_RewardsItem> all;
    if (const Ember_RewardsList* pools = rewardsList.get()) {
        all = pools->firstDayOrAllRewards;
        all.insert(all.end(), pools->midWeekRewards.begin(), pools->midWeekRewards.end());
        all.insert(all.end(), pools->lastDayRewards.begin(), pools->lastDayRewards.end());
    }
    return all;
}

void Ember_RewardsManager::GetNewWeeksRewards() {
    _thisWeeksrewards.clear();
    engine::Random& random = engine().random();
    const Ember_RewardsList* pools = rewardsList.get();
    // A distinct item is drawn until one is found; a pool with none left (too few items configured) lets a
    // repeat through instead of drawing for ever.
    auto drawDistinct = [&](const std::vector<Ember_RewardsItem>& pool) {
        if (pool.empty()) return;
        // Worked out once before drawing: if at least one name is unused the loop ends when it
        // hits one, and otherwise the first draw is accepted. Five items for days 2 to 7 give five
        // different rewards and then one repeat.
        const bool anyLeft = std::any_of(pool.begin(), pool.end(), [&](const Ember_RewardsItem& i) {
            return !holds(_thisWeeksrewards, i);
        });
        for (;;) {
            const Ember_RewardsItem& item = pool[random.rangeExclusive(0, static_cast<int>(pool.size()))];
            if (!anyLeft || !holds(_thisWeeksrewards, item)) {
                _thisWeeksrewards.push_back(item);
                return;
            }
        }
    };
    if (pools) {
        if (useFirstAndLastDays) {
            for (int n = 1; n <= 8; ++n) {
                const auto& pool = n == 1   ? pools->firstDayOrAllRewards
                                   : n == 8 ? pools->lastDayRewards
                                            : pools->midWeekRewards;
                // Days 1 and 8 are drawn without the check for repeats, so they may match a reward
                // already in the week; the days between are compared with everything drawn so far,
                // day 1 included.
                if (n == 1 || n == 8) {
                    if (!pool.empty())
                        _thisWeeksrewards.push_back(
                            pool[random.rangeExclusive(0, static_cast<int>(pool.size()))]);
                } else {
                    drawDistinct(pool);
                }
            }
        } else {
            const auto all = GetAllRewards();
            for (int n = 1; n <= 8; ++n) drawDistinct(all);
        }
    }
    // Has to precede CreateRewardObjects(), which opens the entry at this index and saves it.
    _nextRewardDay = 0;
    CreateRewardObjects();
    _TheDay = TimeManager::theCurrentTime.day();
}

// Returns null when template or parent is unbound. The template's children are addressed by
// position: 1 is the day label, 2 the picture and 3 the amount, so reordering them breaks the
// display.
engine::SceneObject* Ember_RewardsManager::entryObject(const Ember_RewardsItem& item, int day) {
    engine::SceneObject* original = rewardsTemplate.get();
    engine::SceneObject* parent = rewardsParent.get();
    if (!original || !parent) return nullptr;
    engine::SceneObject& entry =
        engine().instantiate(*original, engine::Vector3(), engine::Quaternion(), parent);
    entry.setName(original->name());
    entry.transform().setLocalScale(engine::Vector3(1, 1, 1));
    auto* on = entry.getComponent<Ember_RewardOnItem>();
    // Guarantees the component, which entries() searches for and InstantiateSavedRewards() uses
    // without a null check.
    if (!on) on = &entry.addComponent<Ember_RewardOnItem>();
    on->reward = item;
    if (auto* label = childComponent<engine::Text>(&entry, 1)) label->setText("Day " + std::to_string(day));
    if (auto* picture = childComponent<engine::Image>(&entry, 2)) picture->sprite = item.rewardImage;
    if (auto* amount = childComponent<engine::Text>(&entry, 3))
        amount->setText(std::to_string(item.rewardAmount));
    return &entry;
}

void Ember_RewardsManager::InstantiateSavedRewards(const Ember_RewardsItem& item, const std::string& state,
                                                   int day) {
    engine::SceneObject* entry = entryObject(item, day);
    if (!entry) return;
    auto* on = entry->getComponent<Ember_RewardOnItem>();
    // A number other than 1 or 2 falls back to unavailable. The colours follow with the entry's
    // next update().
    on->state = state == "2" ? State::CLAIMED : state == "1" ? State::AVAILABLE : State::UNAVAILABLE;
}

void Ember_RewardsManager::CreateRewardObjects() {
    int day = 1;
    for (const Ember_RewardsItem& item : _thisWeeksrewards) entryObject(item, day++);
    Item_isAvailable();
}

void Ember_RewardsManager::Item_isAvailable() {
    engine::Log::line("ITEM AVAIALABLE: " + std::to_string(_nextRewardDay));
    const auto list = entries();
    if (_nextRewardDay >= 0 && static_cast<std::size_t>(_nextRewardDay) < list.size()) {
        Ember_RewardOnItem* entry = list[static_cast<std::size_t>(_nextRewardDay)];
        // Only an untouched day is opened, so a claimed entry keeps its state.
        if (entry->state == State::UNAVAILABLE) {
            entry->state = State::AVAILABLE;
            entry->show(*this);
        }
    }
    _isAvailable = true;
    // Moves the deadline to the following day, giving the player until then to claim: opened on
    // the 15th, the reward runs out on the 16th at the reward time.
    _TheDay = _TheDay + 1;
    SaveWeeksRewardList();
    hideClose();
}

// Pays out the open entry, fills the pop-up from it and moves the calendar on. The pop-up's
// picture and text are its children 3 and 4, and either may be missing.
void Ember_RewardsManager::ClaimDailyReward() {
    engine::PrefStore& store = profile::store(engine());
    for (Ember_RewardOnItem* entry : entries()) {
        if (entry->state != State::AVAILABLE) continue;
        entry->state = State::CLAIMED;
        entry->show(*this);
        credit(store, entry->reward);
        if (engine::SceneObject* panel = rewardPanel.get()) {
            if (auto* picture = childComponent<engine::Image>(panel, 3))
                picture->sprite = entry->reward.rewardImage;
            if (auto* text = childComponent<engine::Text>(panel, 4))
                text->setText("Got " + std::to_string(entry->reward.rewardAmount) + " " +
                              entry->reward.rewardName);
            panel->setActive(true);
        }
    }
    _isAvailable = false;
    _isClaimed = true;
    // Counted from the day of the claim: claimed on the 14th, the next reward opens on the 15th,
    // whatever the hour of the claim.
    _TheDay = TimeManager::theCurrentTime.day() + 1;
    _nextRewardDay = _nextRewardDay + 1;
    // Index 7 is the eighth day, so its claim brings the index to 8. The reset then draws a new
    // week, puts the index back to 0 and opens the first entry, and the save below stores that new
    // week.
    if (_nextRewardDay == 8) {
        engine::Log::line("GOT NEW REWARDS");
        ResetDailyRewards();
    }
    SaveWeeksRewardList();
}

// Serves both a lost week and a completed one. Old entries must be gone before
// GetNewWeeksRewards() runs, because Item_isAvailable() and the save go by position among the
// parent's entries.
void Ember_RewardsManager::ResetDailyRewards() {
    _TheDay = TimeManager::theCurrentTime.day();
    if (engine::SceneObject* parent = rewardsParent.get()) {
        // Taken out at once, so the new week's entries are the parent's only children.
        while (!parent->transform().children().empty()) {
            engine::SceneObject& old = parent->transform().children().front()->object();
            old.setActive(false);
            // Detaching shortens the child list, which is what lets the loop end.
            old.transform().setParent(nullptr, false);
            engine().destroy(old);
        }
    }
    GetNewWeeksRewards();
    hideClose();
    engine::Log::line("REWARD HAS BEEN LOST");
}

// Reads the entry objects rather than _thisWeeksrewards, so a state must be set on its entry
// before this is called.
void Ember_RewardsManager::SaveWeeksRewardList() {
    SavedCalendar c;
    for (Ember_RewardOnItem* entry : entries())
        c.entries.push_back(
            {entry->reward.rewardName, entry->reward.rewardAmount, static_cast<int>(entry->state)});
    c.nextRewardDay = _nextRewardDay;
    c.isAvailable = _isAvailable;
    c.isClaimed = _isClaimed;
    c.theDay = _TheDay;
    profile::set(profile::store(engine()), profile::keys::WeeksRewardList, c.format());
}

void Ember_RewardsManager::DebugNextDay() {
    if (_isClaimed) DebugRewardAvailable();
    if (_isAvailable) DebugShowReset();
}

// Pulls the deadline back a day for half a second, time for update() to see it passed and open the
// next reward. Claimed on the 14th at 10:00, day 15 becomes 14, the opening raises it to 15 and
// the last step to 16, as if the reward had opened on the 15th.
engine::Routine Ember_RewardsManager::debugAvailable() {
    _TheDay -= 1;
    co_await engine::WaitSeconds{0.5f};
    _TheDay += 1;
    SaveWeeksRewardList();
}

void Ember_RewardsManager::DebugRewardAvailable() { startRoutine(debugAvailable()); }

// Brings the deadline of an open reward to a few seconds from now: the day goes back by one and
// the reward time is set just ahead. At 10:20:30 it becomes 10:20:35; at 10:20:57 it becomes
// 10:21:00, as the seconds would otherwise pass 59. The changed reward time stays until
// ResetDebug() puts back 08:00:00.
engine::Routine Ember_RewardsManager::debugReset() {
    _TheDay -= 1;
    if (TimeManager* tm = TimeManager::timeMan.get()) {
        const engine::DateTime& now = TimeManager::theCurrentTime;
        tm->rewardHour = now.hour();
        tm->rewardMinute = now.minute();
        tm->rewardSecond = now.second() + 5;
        if (now.second() >= 55) {
            tm->rewardSecond = 0;
            tm->rewardMinute = now.minute() + 1;
        }
    }
    co_await engine::WaitSeconds{0.5f};
    SaveWeeksRewardList();
}

void Ember_RewardsManager::DebugShowReset() { startRoutine(debugReset()); }

void Ember_RewardsManager::ResetDebug() {
    _TheDay = TimeManager::theCurrentTime.day();
    if (TimeManager* tm = TimeManager::timeMan.get()) {
        tm->rewardHour = 8;
        tm->rewardMinute = 0;
        tm->rewardSecond = 0;
    }
}

// Empties the whole profile store, not just the calendar, so balances and upgrade levels go too.
// The running calendar keeps its fields and entries, and its next save writes them back.
void Ember_RewardsManager::ResetPrefStore() { profile::store(engine()).deleteAll(); }

} // namespace Quillory::Rewards
