/*
 * Holds the small pieces around the daily calendar: the reflection of its reward data, the
 * per-frame look of an entry, and two ways of closing an object. Entries take their colours from
 * the shared calendar instance, while the closing components act only on the object hierarchy they
 * sit in.
 */
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Image.h"
#include "rewards/Ember_ClosePanel.h"
#include "rewards/Ember_RewardOnItem.h"
#include "rewards/Ember_RewardsItem.h"
#include "rewards/Ember_RewardsList.h"
#include "rewards/Ember_RewardsManager.h"

namespace Quillory::Rewards {

void Ember_RewardsItem::reflect(engine::Reflector& r) {
    r.field("rewardName", rewardName);
    r.field("rewardImage", rewardImage);
    r.field("rewardAmount", rewardAmount);
    r.field("rewardKey", rewardKey);
}

void Ember_RewardsList::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("firstDayOrAllRewards", firstDayOrAllRewards);
    r.field("midWeekRewards", midWeekRewards);
    r.field("lastDayRewards", lastDayRewards);
}

void Ember_RewardOnItem::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("background", background);
    r.field("complete", complete);
    r.field("reward", reward);
    r.field("state", state);
}

void Ember_RewardOnItem::update() {
    Ember_RewardsManager* manager = Ember_RewardsManager::rewardsManager.get();
    // Without a calendar there are no colours to apply, so the entry is left unchanged.
    if (!manager) return;
    engine::Image* bg = background.get();
    switch (state) {
    case State::CLAIMED:
        if (bg) bg->color = manager->CLAIMED_Color;
        // Nothing here hides the tick again when the state changes back.
        if (engine::SceneObject* tick = complete.get()) tick->setActive(true);
        break;
    case State::AVAILABLE:
        if (bg) bg->color = manager->AVAILABLE_Color;
        break;
    case State::UNAVAILABLE:
        if (bg) bg->color = manager->UNAVAILABLE_Color;
        break;
    }
}

void Ember_ClosePanel::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.method("OnPointerClick", &Ember_ClosePanel::OnPointerClick);
}

void Ember_ClosePanel::OnPointerClick() {
    engine::SceneObject* o = &object();
    // Four steps up, or fewer if the chain ends; running out of parents makes the click do
    // nothing.
    for (int i = 0; i < 4 && o; ++i) o = o->parent();
    if (o) o->setActive(false);
}

void Ember_closeObject::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.method("Close", &Ember_closeObject::Close);
}

// Hides the component's own object, with no walk up the parents.
void Ember_closeObject::Close() { object().setActive(false); }

} // namespace Quillory::Rewards
