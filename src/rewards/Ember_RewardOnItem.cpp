/*
 * Paints one calendar entry from its state, using colours that belong to the calendar. The
 * calendar changes the state from outside, and update() repaints each frame, so a state set
 * without a call to show() still appears.
 */
#include "rewards/Ember_RewardOnItem.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Image.h"
#include "rewards/Ember_RewardsManager.h"

namespace Quillory::Rewards {

void Ember_RewardOnItem::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("background", background).help("Coloured by the entry's state");
    r.field("complete", complete).help("The tick, shown once claimed");
    r.field("reward", reward).help("The reward of this day");
    r.field("state", state).help("Unavailable, available or claimed");
}

void Ember_RewardOnItem::update() {
    if (const Ember_RewardsManager* calendar = Ember_RewardsManager::rewardsManager.get()) show(*calendar);
}

void Ember_RewardOnItem::show(const Ember_RewardsManager& calendar) {
    engine::Image* bg = background.get();
    switch (state) {
    case State::CLAIMED:
        if (bg) bg->color = calendar.CLAIMED_Color;
        // The tick is switched on here and not off again in the other cases; a new week builds new
        // entries instead of reusing these.
        if (engine::SceneObject* tick = complete.get()) tick->setActive(true);
        break;
    case State::AVAILABLE:
        if (bg) bg->color = calendar.AVAILABLE_Color;
        break;
    case State::UNAVAILABLE:
        if (bg) bg->color = calendar.UNAVAILABLE_Color;
        break;
    }
}

} // namespace Quillory::Rewards
