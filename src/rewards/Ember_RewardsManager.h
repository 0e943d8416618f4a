#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/time/DateTime.h"
#include "rewards/Ember_RewardOnItem.h"
#include "rewards/Ember_RewardsItem.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Quillory::Rewards {

class Ember_RewardsList;

// The eight-day reward calendar on network time. Each day one entry becomes available at the reward time
// of day; a reward left unclaimed past its deadline is lost and a new week is drawn, as is one after the
// eighth claim. The calendar and its progress are kept in the profile under "WeeksRewardList"; a saved text
// that does not read is logged once and a new week is drawn in its place.
class Ember_RewardsManager : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(Ember_RewardsManager, "Quillory.Rewards.Ember_RewardsManager")
public:
    bool useFirstAndLastDays = true;
    engine::Ref<engine::SceneObject> rewardsTemplate;
    engine::Ref<engine::SceneObject> rewardsParent;
    engine::Ref<engine::SceneObject> rewardPanel;
    engine::Ref<Ember_RewardsList> rewardsList;
    std::vector<Ember_RewardsItem> _thisWeeksrewards;
    engine::Color UNAVAILABLE_Color{0.32f, 0.36f, 0.45f, 1.0f};
    engine::Color AVAILABLE_Color{0.98f, 0.72f, 0.18f, 1.0f};
    engine::Color CLAIMED_Color{0.25f, 0.7f, 0.4f, 1.0f};
    int _TheDay = 0;
    int _nextRewardDay = 0;
    engine::DateTime endTime;
    engine::Ref<engine::Text> CountDownUI;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::SceneObject> closeBTN;
    bool _isAvailable = false;
    bool _isClaimed = false;
    // Optional: the claim button, interactable only while a reward is available (a claim while waiting
    // would give up a day).
    engine::Ref<engine::Button> claimButton;

    static inline engine::Ref<Ember_RewardsManager> rewardsManager;

    void reflect(engine::Reflector& r) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    void TimeCheck(const engine::DateTime& time);
    void CheckIfRewardsListExists();
    void GetNewWeeksRewards();
    std::vector<Ember_RewardsItem> GetAllRewards() const;
    void CreateRewardObjects();
    void InstantiateSavedRewards(const Ember_RewardsItem& item, const std::string& state, int day);
    void Item_isAvailable();
    void ClaimDailyReward();
    void ResetDailyRewards();
    void SaveWeeksRewardList();

    void DebugNextDay();
    void DebugRewardAvailable();
    void DebugShowReset();
    void ResetDebug();
    void ResetPrefStore();

    // What a calendar saved with only a day number (by an older build) stands for: the reward time of day
    // on `_TheDay`, read as the latest such day in the previous, current or next month that lies no more
    // than two days ahead (a day number past the end of a month, such as 32, is in the next month).
    engine::DateTime buildEndTime(const engine::DateTime& now) const;
    // The current deadline, an instant in UTC: the release time while waiting, the last moment to claim
    // while available. Set only by a release, a claim or a new week, from the previous one and the network
    // time of that moment; moving the network time, the zone or the clock later never brings it closer.
    const engine::DateTime& due() const { return due_; }
    // The calendar entries, in day order.
    std::vector<Ember_RewardOnItem*> entries() const;

private:
    // The start-up, once network time is known; until then the panel hides again at once, so the saved
    // calendar is never read or written against a clock that has not been set.
    void begin();
    bool begun_ = false;
    engine::DateTime due_{0, engine::DateTimeKind::Utc};
    void setDue(const engine::DateTime& utc);
    // The reward time of day on the local day after `nowLocal`, in UTC.
    engine::DateTime rewardTimeAfter(const engine::DateTime& nowLocal, int days) const;
    engine::TimeSpan rewardTimeOfDay() const;
    engine::SceneObject* entryObject(const Ember_RewardsItem& item, int day);
    void hideClose();
    engine::Routine debugAvailable();
    engine::Routine debugReset();
};

} // namespace Quillory::Rewards
